"""Renders Velmora's pictures into velmora/pictures/ under the repository root given as argv[1]."""

import io
import os
import subprocess
import sys

from PIL import Image

import icons
import wallpaper
from ico import write_ico

HERE = os.path.dirname(os.path.abspath(__file__))


def svg_to_image(path, width, height):
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), path],
                         check=True, stdout=subprocess.PIPE).stdout
    return Image.open(io.BytesIO(png)).convert("RGB")


def save_jpeg(image, path, quality, subsampling):
    # Baseline JFIF: the default for PIL unless asked for progressive.
    image.save(path, "JPEG", quality=quality, subsampling=subsampling, progressive=False)


def save_icon(path, draw):
    write_ico(path, [(draw(size), 4) for size in icons.SIZES])


def main(root):
    out = os.path.join(root, "velmora", "pictures")
    os.makedirs(out, exist_ok=True)
    save_jpeg(wallpaper.render(), os.path.join(out, "wallpaper.jpg"), 98, 2)
    save_jpeg(svg_to_image(os.path.join(HERE, "cartoon.svg"), 455, 480),
              os.path.join(out, "cartoon.jpg"), 78, 2)
    save_icon(os.path.join(out, "plus.ico"), icons.plus)
    save_icon(os.path.join(out, "minus.ico"), icons.minus)
    save_icon(os.path.join(out, "uparrow.ico"), icons.up_arrow)
    save_icon(os.path.join(out, "left.ico"), lambda size: icons.arrowhead(size, "left"))
    save_icon(os.path.join(out, "right.ico"), lambda size: icons.arrowhead(size, "right"))


if __name__ == "__main__":
    main(sys.argv[1])
