"""Renders Corvanta's pictures: usage render.py <repository root>.

Writes the three category titles and the bracelet background to corvanta/pictures/,
and the sample style pictures, drawn in styles/*.svg, to corvanta/styles/.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of compiled files

import bracelet  # noqa: E402
import glossy  # noqa: E402
from imaging import render_svg, save_jpeg  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
STYLE_SIZE = 400


def render_styles(root):
    sizes = {}
    source = os.path.join(HERE, "styles")
    for name in sorted(os.listdir(source)):
        if not name.endswith(".svg"):
            continue
        with open(os.path.join(source, name), encoding="utf-8") as f:
            image = render_svg(f.read(), STYLE_SIZE, STYLE_SIZE)
        stem = name[:-4]
        sizes[stem] = save_jpeg(image, os.path.join(root, "corvanta", "styles", stem + ".jpg"), 90)
    return sizes


def main():
    root = sys.argv[1]
    os.makedirs(os.path.join(root, "corvanta", "pictures"), exist_ok=True)
    os.makedirs(os.path.join(root, "corvanta", "styles"), exist_ok=True)
    for part in (glossy.render(root), bracelet.render(root), render_styles(root)):
        for name, size in part.items():
            print(f"  {name}: {size} bytes")


if __name__ == "__main__":
    main()
