"""Draws the window background: a bracelet of enamel heart links lying on white.

Each piece is drawn as a flat mask, raised into a rounded relief by blurring, and lit
from the upper left, so the links read as solid, glossy pieces rather than flat shapes.
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw

from imaging import blur, composite, save_jpeg, to_image

SIZE = 800
SCALE = 2  # drawn twice as large, then reduced
CENTRE = (400.0, 412.0)
RADII = (292.0, 286.0)  # lying loosely, not perfectly round
LINKS = 14  # heart links and one place for the clasp

PINK = (0.97, 0.62, 0.75)
BLUE = (0.62, 0.80, 0.95)
SILVER = (0.80, 0.81, 0.84)

LIGHT = np.array([-0.45, -0.6, 0.66])
LIGHT /= np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0.0, 0.0, 1.0])
HALF /= np.linalg.norm(HALF)


class Piece:
    """One solid piece: outline polygons minus hole polygons, in 1× coordinates."""

    def __init__(self, polygons, holes, colour, metal, relief, thickness):
        sc = SCALE
        pts = [p for poly in polygons for p in poly]
        margin = int(relief * 4 * sc + 8)
        self.x0 = int(min(p[0] for p in pts) * sc) - margin
        self.y0 = int(min(p[1] for p in pts) * sc) - margin
        x1 = int(max(p[0] for p in pts) * sc) + margin
        y1 = int(max(p[1] for p in pts) * sc) + margin
        img = Image.new("L", (x1 - self.x0, y1 - self.y0), 0)
        draw = ImageDraw.Draw(img)
        for poly in polygons:
            draw.polygon([(x * sc - self.x0, y * sc - self.y0) for x, y in poly], fill=255)
        for poly in holes:
            draw.polygon([(x * sc - self.x0, y * sc - self.y0) for x, y in poly], fill=0)
        self.mask = blur(np.asarray(img, dtype=np.float64) / 255.0, 0.7)
        self.colour, self.metal = np.asarray(colour), metal
        self.relief, self.thickness = relief, thickness

    def shaded(self):
        sc = SCALE
        height = np.sqrt(np.clip(blur(self.mask, self.relief * sc), 0.0, 1.0)) * self.thickness * sc
        gy, gx = np.gradient(height)
        normal = np.stack([-gx, -gy, np.ones_like(gx)], axis=-1)
        normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
        diffuse = np.clip(normal @ LIGHT, 0.0, 1.0)[..., None]
        glint = np.clip(normal @ HALF, 0.0, 1.0)[..., None]
        base = self.colour
        if self.metal:
            # Polished metal mirrors the bright room above and the table below.
            env = 0.55 + 0.45 * np.clip(-normal[..., 1:2] * 1.4 + normal[..., 2:3] * 0.3, -1.0, 1.0)
            rgb = base * env * (0.55 + 0.5 * diffuse) + glint ** 60 * 0.9 + glint ** 8 * 0.15
        else:
            # Glossy enamel: coloured body, a bright window glint, paler where it faces up.
            rgb = base * (0.62 + 0.42 * diffuse) + glint ** 300 * 0.8 + glint ** 40 * 0.6 + glint ** 10 * 0.1
            rgb = rgb + (1.0 - base) * 0.18 * normal[..., 2:3] ** 8
        return np.clip(rgb, 0.0, 1.0)


class Canvas:
    def __init__(self):
        n = SIZE * SCALE
        ys, xs = np.mgrid[0:n, 0:n] / n
        # A white tabletop, a touch warmer and darker towards the corners like a real photograph.
        falloff = ((xs - 0.5) ** 2 + (ys - 0.45) ** 2) * 0.16
        self.rgb = np.stack([1.0 - falloff * 0.8, 1.0 - falloff * 0.9, 1.0 - falloff * 1.1], axis=-1)

    def cast_shadows(self, pieces):
        """Darkens the table under every piece, down and to the right, soft like window light."""
        n = SIZE * SCALE
        cover = np.zeros((n, n))
        for p in pieces:
            h, w = p.mask.shape
            x0, y0 = p.x0 + 5 * SCALE, p.y0 + 7 * SCALE
            cover[y0:y0 + h, x0:x0 + w] = np.maximum(cover[y0:y0 + h, x0:x0 + w], p.mask)
        self.rgb *= (1.0 - 0.28 * blur(cover, 7 * SCALE))[..., None]

    def paint(self, p):
        h, w = p.mask.shape
        region = self.rgb[p.y0:p.y0 + h, p.x0:p.x0 + w]
        self.rgb[p.y0:p.y0 + h, p.x0:p.x0 + w] = composite(region, p.shaded(), p.mask)

    def image(self):
        return to_image(self.rgb).resize((SIZE, SIZE), Image.LANCZOS)


def heart(cx, cy, size, angle, inset=0.0):
    """A heart whose lobes point along angle (radians), scaled so it is 32·size wide."""
    out_x, out_y = math.cos(angle), math.sin(angle)
    tan_x, tan_y = -out_y, out_x
    pts = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        # Shrinking towards the heart's middle gives an inner outline for the enamel.
        x *= 1 - inset
        y = 2.5 + (y - 2.5) * (1 - inset)
        pts.append((cx + (x * tan_x + y * out_x) * size, cy + (x * tan_y + y * out_y) * size))
    return pts


def circle(cx, cy, r, steps=72):
    return [(cx + r * math.cos(t), cy + r * math.sin(t))
            for t in (2 * math.pi * i / steps for i in range(steps))]


def jump_ring(cx, cy, r, wire):
    return Piece([circle(cx, cy, r)], [circle(cx, cy, r - wire)], SILVER, True, 1.4, 5.0)


def on_loop(angle, extra=0.0):
    return (CENTRE[0] + (RADII[0] + extra) * math.cos(angle),
            CENTRE[1] + (RADII[1] + extra) * math.sin(angle))


def lobster_clasp(cx, cy, angle, length):
    """Outline and opening of a lobster clasp pointing along angle."""
    c, s = math.cos(angle), math.sin(angle)

    def place(points):
        return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in points]

    body = []
    for i in range(90):
        t = 2 * math.pi * i / 90
        # A teardrop: full at the hinge end, drawn to a hook at the tip.
        x = length * 0.5 * math.cos(t)
        y = length * 0.3 * math.sin(t) * (0.55 + 0.45 * (1 - math.cos(t)) / 2)
        body.append((x, y))
    opening = [(x * 0.72 + length * 0.02, y * 0.5 - length * 0.02) for x, y in body]
    lever = [(-length * 0.05, -length * 0.12), (length * 0.22, -length * 0.2),
             (length * 0.26, -length * 0.12), (0.0, -length * 0.05)]
    eye = circle(-length * 0.55, 0.0, length * 0.12)
    eye_hole = circle(-length * 0.55, 0.0, length * 0.06)
    return place(body), place(opening), place(lever), place(eye), place(eye_hole)


def draw():
    slot = 2 * math.pi / LINKS
    start = -math.pi / 2 + slot / 2  # the clasp sits in the slot at the top
    size = 3.55
    side = 4 * size  # the hearts are widest this far outside their centre line
    pieces = []
    for i in range(LINKS - 1):
        angle = start + slot * (i + 0.5)
        x, y = on_loop(angle)
        pieces.append(Piece([heart(x, y, size, angle)], [], SILVER, True, 2.0, 6.0))
        pieces.append(Piece([heart(x, y, size, angle, inset=0.09)], [], PINK if i % 2 == 0 else BLUE,
                            False, 13.0, 16.0))
    for i in range(LINKS - 2):
        x, y = on_loop(start + slot * (i + 1), side)
        pieces.append(jump_ring(x, y, 13.0, 4.5))

    # The clasp fills the top slot, from the first heart leftwards to the last heart.
    radius = RADII[0] + side

    def along(px):
        return on_loop(start - px / radius, side)

    pieces.append(jump_ring(*along(-2), 11.0, 4.0))
    body, opening, lever, eye, eye_hole = lobster_clasp(*along(48), math.pi + 0.06, 70)
    pieces.append(Piece([body, eye], [opening, eye_hole], SILVER, True, 2.6, 9.0))
    pieces.append(Piece([lever], [], SILVER, True, 1.2, 3.0))
    pieces.append(jump_ring(*along(107), 19.0, 5.5))
    pieces.append(jump_ring(*along(141), 12.5, 4.0))

    canvas = Canvas()
    canvas.cast_shadows(pieces)
    for p in pieces:
        canvas.paint(p)
    return canvas.image()


def render(root):
    path = os.path.join(root, "corvanta", "pictures", "bracelet.jpg")
    return {"bracelet": save_jpeg(draw(), path, 90)}
