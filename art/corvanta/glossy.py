"""Draws the three category title pictures: two glossy characters on white."""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from imaging import blur, composite, save_jpeg, to_image

FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
SCALE = 4  # drawn four times larger, then reduced, for smooth edges
WIDTH, HEIGHT = 167, 124

BLUE = ((150, 205, 255), (20, 95, 215), (5, 35, 110))
RED = ((255, 170, 160), (225, 30, 35), (105, 5, 10))
GOLD = ((255, 240, 150), (235, 170, 20), (120, 70, 0))
GREEN = ((175, 245, 150), (40, 165, 45), (10, 75, 15))

# name, characters, a colour ramp (light, base, dark) for each character
TITLES = [
    ("jacket", "上衣", (BLUE, RED), 74),
    ("trousers", "裤子", (GOLD, BLUE), 74),
    ("shoes", "鞋子", (GREEN, RED), 74),
]


def _font(size):
    if not os.path.exists(FONT):
        sys.exit(f"{FONT} is missing: install the fonts-noto-cjk package")
    return ImageFont.truetype(FONT, size)


def _glyph_mask(char, font, w, h, cx, cy):
    img = Image.new("L", (w, h), 0)
    ImageDraw.Draw(img).text((cx, cy), char, font=font, fill=255, anchor="mm")
    return np.asarray(img, dtype=np.float64) / 255.0


def _ramp(colours, t):
    """Light → base → dark along t in 0..1, per pixel."""
    light, base, dark = (np.asarray(c, dtype=np.float64) / 255.0 for c in colours)
    t = np.clip(t, 0.0, 1.0)[..., None]
    upper = light + (base - light) * (t / 0.5)
    lower = base + (dark - base) * ((t - 0.5) / 0.5)
    return np.where(t < 0.5, upper, lower)


def _shift(a, dy, dx):
    """Moves an array down and right by whole pixels, filling with zero."""
    out = np.zeros_like(a)
    h, w = a.shape
    out[dy:, dx:] = a[:h - dy, :w - dx]
    return out


def _dilate(mask, pixels):
    img = Image.fromarray((mask * 255).astype(np.uint8), "L")
    return np.asarray(img.filter(ImageFilter.MaxFilter(2 * pixels + 1)), dtype=np.float64) / 255.0


def draw_title(chars, ramps, size):
    s = SCALE
    w, h = WIDTH * s, HEIGHT * s
    font = _font(size * s)
    canvas = np.ones((h, w, 3))
    ys = np.arange(h, dtype=np.float64)[:, None] * np.ones((1, w))
    step = w / len(chars)
    for i, (char, ramp) in enumerate(zip(chars, ramps)):
        cx, cy = step * (i + 0.5), h * 0.47
        mask = _glyph_mask(char, font, w, h, cx, cy)
        rows = np.nonzero(mask.max(axis=1) > 0.5)[0]
        top, bottom = rows[0], rows[-1]
        outline = _dilate(mask, 3 * s)
        dark = np.asarray(ramp[2]) / 255.0

        # A soft drop shadow lifts the letter off the page.
        shadow = _shift(blur(outline, 3.0 * s), 3 * s, 3 * s)
        canvas = composite(canvas, (0.35, 0.35, 0.4), shadow * 0.45)
        canvas = composite(canvas, dark, outline)

        # Body: a vertical gradient, rounded by darkening towards the stroke edges.
        t = (ys - top) / max(1, bottom - top)
        body = _ramp(ramp, 0.15 + 0.8 * t)
        inner = np.clip(blur(mask, 2.5 * s) * 1.6 - 0.6, 0.0, 1.0)
        body = body * (0.6 + 0.4 * inner[..., None])
        canvas = composite(canvas, body, mask)

        # The gloss: a bright band over the upper part that ends in a gentle curve.
        xs = np.arange(w, dtype=np.float64)[None, :] - cx
        edge = top + (bottom - top) * (0.46 - 0.08 * (xs / (step / 2)) ** 2)
        band = np.clip((edge - ys) / (6.0 * s), 0.0, 1.0)
        fade = np.clip(1.0 - (ys - top) / max(1, edge.mean() - top) * 0.55, 0.35, 1.0)
        shine = mask * inner * band * fade
        canvas = composite(canvas, (1.0, 1.0, 1.0), shine * 0.85)

        # A thin specular glint along the top edge of each stroke.
        glint = np.clip(mask - _shift(mask, 2 * s, 0), 0.0, 1.0)
        canvas = composite(canvas, (1.0, 1.0, 1.0), blur(glint, 0.6 * s) * 0.6)
    img = to_image(canvas)
    return img.resize((WIDTH, HEIGHT), Image.LANCZOS)


def render(root):
    out = os.path.join(root, "corvanta", "pictures")
    sizes = {}
    for name, chars, ramps, size in TITLES:
        path = os.path.join(out, name + ".jpg")
        sizes[name] = save_jpeg(draw_title(chars, ramps, size), path, 99)
    return sizes
