"""Small numpy helpers shared by Corvanta's picture renderers."""

import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image


def _box(a, r, axis):
    # A running sum keeps the box filter fast at any radius; edges repeat the border pixel.
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis)
    n = a.shape[axis]
    hi = np.take(c, range(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, range(0, n), axis=axis)
    return (hi - lo) / (2 * r + 1)


def blur(a, sigma):
    """Approximates a Gaussian blur of a float array with three box passes per axis."""
    r = max(1, int(round(sigma * 0.87)))
    a = np.asarray(a, dtype=np.float64)
    for axis in (0, 1):
        for _ in range(3):
            a = _box(a, r, axis)
    return a


def to_image(a, mode="RGB"):
    return Image.fromarray(np.clip(np.round(a * 255.0), 0, 255).astype(np.uint8), mode)


def composite(base, colour, alpha):
    """Paints colour (H×W×3 or a triple) over base (H×W×3) with coverage alpha (H×W)."""
    alpha = alpha[..., None]
    return base * (1.0 - alpha) + np.asarray(colour, dtype=np.float64) * alpha


def save_jpeg(img, path, quality):
    # Baseline JFIF with full-resolution colour, so small lettering keeps crisp edges.
    img.convert("RGB").save(path, "JPEG", quality=quality, progressive=False,
                            optimize=False, subsampling=0)
    return os.path.getsize(path)


def render_svg(svg_text, width, height):
    """Rasterises SVG text with rsvg-convert and returns an RGB image on white."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        out = os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        try:
            subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height),
                            "-b", "white", "-o", out, src], check=True)
        except FileNotFoundError:
            sys.exit("rsvg-convert not found: install the librsvg2-bin package")
        with Image.open(out) as img:
            return img.convert("RGB")
