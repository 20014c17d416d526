"""Renders Quorrel's pictures: usage render.py <repository root>.

Writes the garden background (drawn in scene.py around child.svg) and the globe icon
to quorrel/pictures/.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folders free of compiled files

import globe  # noqa: E402
import scene  # noqa: E402
from ico import write_ico  # noqa: E402

# The lawn's fine texture dominates the file; this quality keeps it without bloating it.
QUALITY = 75


def main():
    out = os.path.join(sys.argv[1], "quorrel", "pictures")
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "child.jpg")
    scene.draw().save(path, "JPEG", quality=QUALITY, progressive=False, optimize=False, subsampling=2)
    print(f"  child: {os.path.getsize(path)} bytes")
    size = write_ico(os.path.join(out, "globe.ico"), globe.icon_images())
    print(f"  globe: {size} bytes")


if __name__ == "__main__":
    main()
