"""Draws the garden picture: a child walking on a lawn before a hedge, under a bright sky.

The window shows only the top-left 404 × 357 pixels, so the child, the hedge and the
lawn where the globe comes to rest all sit inside that corner; the rest is more lawn.
"""

import math
import os
import random
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 498, 591
SCALE = 2  # drawn twice as large, then reduced
HEDGE_TOP, HEDGE_BOTTOM = 150, 272  # the hedge's crown and its foot on the lawn
CHILD = (190, 102, 0.98)  # left, top and scale of child.svg in the picture
FEET = (290, 339)  # where the child's shadow falls
SEED = 5107


def _hedge_top(x):
    """The hedge's clipped but uneven upper edge at picture column x."""
    return HEDGE_TOP + 6 * math.sin(x / 23.0) + 4 * math.sin(x / 9.0 + 1.3) + 3 * math.sin(x / 51.0 + 0.4)


def _mix(a, b, t):
    return tuple(int(round(p + (q - p) * t)) for p, q in zip(a, b))


def _sky():
    s = SCALE
    ys = np.arange(HEIGHT * s, dtype=np.float64)[:, None, None] / s
    xs = np.arange(WIDTH * s, dtype=np.float64)[None, :, None] / s
    top = np.array([58, 132, 224], dtype=np.float64)
    horizon = np.array([200, 228, 250], dtype=np.float64)
    t = np.clip(ys / HEDGE_TOP, 0.0, 1.0) ** 1.4
    sky = top + (horizon - top) * t
    # The sun is just out of the picture, up and to the right.
    glow = np.exp(-((xs - 520) ** 2 + (ys + 40) ** 2) / (2 * 120.0 ** 2))
    sky = sky + (255 - sky) * glow * 0.7
    sky = np.broadcast_to(sky, (HEIGHT * s, WIDTH * s, 3))
    return Image.fromarray(np.clip(sky, 0, 255).astype(np.uint8), "RGB")


def _clouds(img, rng):
    s = SCALE
    mask = Image.new("L", img.size, 0)
    draw = ImageDraw.Draw(mask)
    # Fair-weather clouds: clusters of puffs over a flat base.
    for cx, cy, span in ((96, 62, 130), (330, 40, 100), (470, 96, 70)):
        base = cy + 16
        for _ in range(16):
            x = cx + rng.uniform(-span / 2, span / 2)
            r = rng.uniform(12, 24) * (1.15 - abs(x - cx) / span)
            y = cy + rng.uniform(-6, 6)
            draw.ellipse([(x - r * 1.3) * s, (y - r) * s, (x + r * 1.3) * s, min(y + r, base) * s], fill=255)
    soft = mask.filter(ImageFilter.GaussianBlur(3 * s))
    img.paste((255, 255, 255), mask=soft)
    # A grey-blue underside gives the clouds some body.
    lower = soft.transform(img.size, Image.AFFINE, (1, 0, 0, 0, 1, 9 * s)).point(lambda v: 255 - v)
    img.paste((214, 224, 238), mask=ImageChops.multiply(soft, lower).point(lambda v: v * 3 // 4))


def _lawn(img, rng):
    s = SCALE
    draw = ImageDraw.Draw(img)
    far, near = (156, 204, 92), (64, 148, 48)
    for y in range(HEDGE_BOTTOM - 12, HEIGHT):
        t = (y - HEDGE_BOTTOM) / (HEIGHT - HEDGE_BOTTOM)
        colour = _mix(far, near, max(0.0, t) ** 0.8)
        # Broad mowing stripes, fading with distance.
        stripe = 1.0 + 0.05 * math.copysign(1.0, math.sin(y / (14 + 40 * max(0.0, t))))
        colour = tuple(min(255, int(c * stripe)) for c in colour)
        draw.rectangle([0, y * s, WIDTH * s, (y + 1) * s], fill=colour)
    blades = []
    for _ in range(30000):
        y = rng.uniform(HEDGE_BOTTOM - 6, HEIGHT + 8)
        blades.append((y, rng.uniform(-4, WIDTH + 4), rng.random(), rng.uniform(-0.45, 0.45)))
    for y, x, tone, lean in sorted(blades):
        depth = max(0.0, (y - HEDGE_BOTTOM) / (HEIGHT - HEDGE_BOTTOM))
        length = 3 + 11 * depth
        base = _mix(far, near, depth ** 0.8)
        colour = _mix(base, (214, 236, 120), tone * 0.5) if tone > 0.55 else _mix(base, (24, 80, 22), (0.55 - tone) * 0.9)
        draw.line([(x * s, y * s), ((x + lean * length) * s, (y - length) * s)],
                  fill=colour, width=max(1, int(s * (0.6 + depth))))
    for _ in range(45):
        x, y = rng.uniform(0, WIDTH), rng.uniform(HEDGE_BOTTOM + 30, HEIGHT)
        r = (1.2 + 2.6 * (y - HEDGE_BOTTOM) / (HEIGHT - HEDGE_BOTTOM)) * s
        for k in range(6):
            a = k * math.pi / 3 + x
            draw.ellipse([x * s + math.cos(a) * r - r * 0.6, y * s + math.sin(a) * r * 0.6 - r * 0.4,
                          x * s + math.cos(a) * r + r * 0.6, y * s + math.sin(a) * r * 0.6 + r * 0.4],
                         fill=(255, 255, 250))
        draw.ellipse([x * s - r * 0.45, y * s - r * 0.35, x * s + r * 0.45, y * s + r * 0.35], fill=(246, 196, 40))


def _hedge(img, rng):
    s = SCALE
    draw = ImageDraw.Draw(img)
    outline = [(x * s, _hedge_top(x) * s + 4 * s) for x in range(0, WIDTH + 1, 2)]
    draw.polygon(outline + [(WIDTH * s, HEDGE_BOTTOM * s), (0, HEDGE_BOTTOM * s)], fill=(34, 82, 34))
    lit, deep = (132, 186, 74), (22, 62, 26)
    leaves = []
    for _ in range(16000):
        x = rng.uniform(-3, WIDTH + 3)
        top = _hedge_top(x)
        y = rng.uniform(top - 2, HEDGE_BOTTOM - 2)
        leaves.append((y, x, top, rng.random(), rng.uniform(1.4, 3.2), rng.uniform(0, math.pi)))
    for y, x, top, tone, r, angle in sorted(leaves):
        # Sunlit along the clipped crown and towards the sun, shaded near the ground.
        height = (y - top) / (HEDGE_BOTTOM - top)
        light = (1 - height) ** 1.6 * 0.75 + tone * 0.35 + x / WIDTH * 0.1 - 0.1
        colour = _mix(deep, lit, min(1.0, max(0.0, light)))
        dx, dy = math.cos(angle) * r, math.sin(angle) * r * 0.6
        draw.polygon([((x - dx) * s, (y - dy) * s), ((x + dy) * s, (y - dx * 0.5) * s),
                      ((x + dx) * s, (y + dy) * s), ((x - dy) * s, (y + dx * 0.5) * s)], fill=colour)
    # The hedge's shadow lies in a soft band along its foot.
    band = Image.new("L", img.size, 0)
    ImageDraw.Draw(band).rectangle([0, (HEDGE_BOTTOM - 3) * s, WIDTH * s, (HEDGE_BOTTOM + 6) * s], fill=110)
    img.paste((20, 60, 20), mask=band.filter(ImageFilter.GaussianBlur(3 * s)))


def _child(img):
    s = SCALE
    left, top, scale = CHILD
    w, h = int(200 * scale * s), int(260 * scale * s)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "child.png")
        try:
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out,
                            os.path.join(HERE, "child.svg")], check=True)
        except FileNotFoundError:
            sys.exit("rsvg-convert not found: install the librsvg2-bin package")
        with Image.open(out) as figure:
            figure = figure.convert("RGBA")
    shadow = Image.new("L", img.size, 0)
    fx, fy = FEET
    ImageDraw.Draw(shadow).ellipse([(fx - 60) * s, (fy - 6) * s, (fx + 28) * s, (fy + 6) * s], fill=120)
    img.paste((30, 80, 28), mask=shadow.filter(ImageFilter.GaussianBlur(3 * s)))
    img.paste(figure, (int(left * s), int(top * s)), figure)


def draw():
    rng = random.Random(SEED)
    img = _sky()
    _clouds(img, rng)
    _lawn(img, rng)
    _hedge(img, rng)
    _child(img)
    return img.resize((WIDTH, HEIGHT), Image.LANCZOS)
