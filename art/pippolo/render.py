"""Renders Pippolo's pictures into pippolo/pictures/ under the repository root given as argv[1].

The arrowheads come from Velmora's icon drawings, so left.ico and right.ico are
the same files in both programs.
"""

import io
import os
import subprocess
import sys

from PIL import Image

from ico import write_ico
from velmora import icons

HERE = os.path.dirname(os.path.abspath(__file__))


def main(root):
    out = os.path.join(root, "pippolo", "pictures")
    os.makedirs(out, exist_ok=True)
    for direction in ("left", "right", "up", "down"):
        write_ico(os.path.join(out, direction + ".ico"),
                  [(icons.arrowhead(size, direction), 4) for size in icons.SIZES])
    png = subprocess.run(["rsvg-convert", "-w", "1000", "-h", "1000", os.path.join(HERE, "figure.svg")],
                         check=True, stdout=subprocess.PIPE).stdout
    figure = Image.open(io.BytesIO(png)).convert("RGB")
    # Full-resolution colour keeps the red cap's edges clean; the white border stays exact.
    figure.save(os.path.join(out, "figure.jpg"), "JPEG", quality=99, subsampling=0, progressive=False)


if __name__ == "__main__":
    main(sys.argv[1])
