"""Renders the template program's picture and icon under the repository root given as argv[1].

The kite in template/pictures/kite.png is the drawing at 128 pixels, its sky
left transparent; the program's icon, template/icon.svg, is the drawing itself.
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main(root):
    drawing = os.path.join(HERE, "kite.svg")
    out = os.path.join(root, "template", "pictures")
    os.makedirs(out, exist_ok=True)
    subprocess.run(["rsvg-convert", "-w", "128", "-h", "128", "-o", os.path.join(out, "kite.png"), drawing],
                   check=True)
    shutil.copyfile(drawing, os.path.join(root, "template", "icon.svg"))


if __name__ == "__main__":
    main(sys.argv[1])
