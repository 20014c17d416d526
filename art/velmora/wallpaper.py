"""The orange-and-yellow wallpaper: feathered wings, a spiral of blades around a
glossy bead, and thin stripes along the bottom edge.

Everything is computed with numpy at twice the final size and then reduced,
which smooths the edges; the only noise is a grain from a fixed seed, so every
run gives the same picture.
"""

import numpy as np
from PIL import Image

WIDTH, HEIGHT = 1024, 768
SCALE = 2


def _grid():
    ys, xs = np.mgrid[0:HEIGHT * SCALE, 0:WIDTH * SCALE].astype(np.float32)
    return (xs + 0.5) / SCALE, (ys + 0.5) / SCALE


def _smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def _over(canvas, colour, alpha):
    """Composites a colour (RGB array or triple) with per-pixel alpha onto canvas."""
    a = alpha[..., None]
    canvas *= 1 - a
    canvas += a * np.asarray(colour, dtype=np.float32)


def _background(xs, ys):
    # A warm glow near the upper middle fading to deep orange at the corners.
    d = np.hypot((xs - 430) / 900, (ys - 250) / 700)
    t = np.clip(d, 0, 1)[..., None]
    light = np.array([255, 214, 92], np.float32)
    dark = np.array([226, 92, 8], np.float32)
    canvas = light * (1 - t) + dark * t
    # Broad diagonal bands of light give the ground some movement.
    band = 0.5 + 0.5 * np.sin((xs * 0.8 + ys * 1.3) / 95.0 + np.sin(xs / 210.0) * 1.7)
    _over(canvas, (255, 236, 150), 0.10 * band.astype(np.float32))
    return canvas


def _feather(canvas, xs, ys, root, heading, radius, length, width, tint, strength):
    """A curved feather along a circular arc starting at root.

    heading is the direction at the root in degrees, radius the signed radius of
    the arc (positive curls clockwise on screen), length its arc length.
    """
    h = np.radians(heading)
    sign = 1.0 if radius > 0 else -1.0
    r = abs(radius)
    # The arc's centre lies to the side the feather curls towards.
    cx = root[0] - np.sin(h) * r * sign
    cy = root[1] + np.cos(h) * r * sign
    start = np.arctan2(root[1] - cy, root[0] - cx)
    dx, dy = xs - cx, ys - cy
    dist = np.hypot(dx, dy)
    ang = np.arctan2(dy, dx)
    sweep = (ang - start) * sign
    sweep = np.mod(sweep + np.pi, 2 * np.pi) - np.pi
    u = sweep * r                                  # distance along the shaft
    t = u / length
    s = (dist - r) * sign                          # signed distance across it
    inside_t = (t > 0) & (t < 1)
    tc = np.clip(t, 0, 1)
    # Vane profile: narrow at the quill, full along the middle, rounded at the tip.
    rise = _smoothstep(0.0, 0.22, tc) ** 0.6
    tip = np.sqrt(np.clip(1 - np.maximum(tc - 0.5, 0) ** 2 / 0.25, 0, 1))
    profile = rise * tip
    # Fine barbs run out from the shaft towards the tip; where they part, the vane is notched.
    barbs = 0.5 + 0.5 * np.sin((u - np.abs(s) * 1.3) / 0.9)
    parting = np.maximum(0, np.sin((u - np.abs(s) * 1.3) / 19.0 + 1.3)) ** 10
    outer = width * profile * (1 - 0.14 * parting)
    inner = 0.6 * width * profile * (1 - 0.1 * np.maximum(0, np.sin((u - np.abs(s) * 1.3) / 13.0)) ** 10)
    half = np.where(s > 0, outer, inner)
    # A wispy fringe: the barb tips reach out a little unevenly.
    half = half * (1 + 0.04 * barbs)
    gap = half - np.abs(s)
    edge = _smoothstep(0, 2.5, gap)
    rel = np.abs(s) / np.maximum(half, 1)
    fade = 0.45 + 0.55 * rel ** 1.5
    alpha = strength * edge * inside_t * (0.7 + 0.3 * barbs) * fade * (1 - 0.35 * parting)
    # A faint rim along the outline keeps overlapping feathers apart.
    rim = _smoothstep(0, 1.5, gap) * _smoothstep(4.0, 1.5, gap) * inside_t
    alpha = np.maximum(alpha, 0.9 * strength * rim * profile)
    alpha *= _smoothstep(0, 0.08, tc)
    _over(canvas, tint, alpha.astype(np.float32))
    # The shaft itself, a fine bright line thinning towards the tip.
    shaft = _smoothstep(1.6 * (1 - tc) + 0.4, 0.0, np.abs(s)) * inside_t * (1 - tc) ** 0.5
    _over(canvas, (255, 252, 230), (0.7 * strength * shaft).astype(np.float32))


def _wing(canvas, xs, ys, root, feathers, tint, strength):
    for heading, radius, length, width in feathers:
        _feather(canvas, xs, ys, root, heading, radius, length, width, tint, strength)


def _blades(canvas, xs, ys, centre, count, r0, r1, twist):
    dx, dy = xs - centre[0], ys - centre[1]
    rho = np.hypot(dx, dy)
    psi = np.arctan2(dy, dx)
    span = np.clip((rho - r0) / (r1 - r0), 0, 1)
    within = (rho > r0) & (rho < r1)
    for i in range(count):
        base = 2 * np.pi * i / count
        centre_line = base + twist * np.log(np.maximum(rho, 1) / r0)
        off = np.mod(psi - centre_line + np.pi, 2 * np.pi) - np.pi
        half = 0.34 * np.maximum(np.sin(np.pi * span ** 0.8), 0) ** 1.2 + 1e-3
        across = off / half                        # -1 .. 1 across the blade
        body = _smoothstep(1.0, 0.9, np.abs(across)) * within
        # Lit on the leading edge, shading to deep orange on the trailing one.
        lit = np.clip(0.5 + 0.5 * across, 0, 1)[..., None]
        colour = (np.array([255, 246, 190], np.float32) * lit
                  + np.array([214, 70, 0], np.float32) * (1 - lit))
        alpha = body * (0.58 - 0.28 * span)
        _over(canvas, colour, alpha.astype(np.float32))
        edge_line = _smoothstep(0.97, 0.9, np.abs(across)) - _smoothstep(0.9, 0.8, np.abs(across))
        _over(canvas, (255, 250, 220), (0.35 * np.clip(edge_line, 0, 1) * within * (1 - span)).astype(np.float32))


def _bead(canvas, xs, ys, centre, radius):
    dx, dy = (xs - centre[0]) / radius, (ys - centre[1]) / radius
    r2 = dx * dx + dy * dy
    # A soft shadow below and to the right grounds the bead on the blades.
    shadow = np.exp(-((xs - centre[0] - 10) ** 2 + (ys - centre[1] - 14) ** 2) / (2 * (radius * 0.9) ** 2))
    _over(canvas, (120, 30, 0), (0.45 * shadow).astype(np.float32))
    inside = _smoothstep(1.0, 0.97, np.sqrt(r2))
    nz = np.sqrt(np.clip(1 - r2, 0, 1))
    light = np.array([-0.45, -0.6, 0.66])
    light /= np.linalg.norm(light)
    diffuse = np.clip(dx * light[0] + dy * light[1] + nz * light[2], 0, 1)
    # Reflection vector's z component for a viewer straight ahead.
    ndotl = dx * light[0] + dy * light[1] + nz * light[2]
    rz = 2 * ndotl * nz - light[2]
    shine = np.clip(rz, 0, 1) ** 40
    base = (np.array([150, 30, 0], np.float32) * (1 - diffuse[..., None])
            + np.array([255, 150, 20], np.float32) * diffuse[..., None])
    # Warm light bouncing back from the blades along the lower rim.
    rim = np.clip(np.sqrt(r2) - 0.6, 0, 1) * np.clip(dy + dx * 0.3, 0, 1)
    base += (np.array([255, 210, 80], np.float32) - base) * (0.6 * rim)[..., None]
    _over(canvas, base, inside.astype(np.float32))
    _over(canvas, (255, 255, 245), (inside * shine).astype(np.float32))
    ring = _smoothstep(0.9, 1.0, np.sqrt(r2)) * _smoothstep(1.05, 1.0, np.sqrt(r2))
    _over(canvas, (110, 28, 0), (0.5 * ring).astype(np.float32))


def _stripes(canvas, xs, ys):
    top = HEIGHT - 74
    # Pairs of thin light and dark lines, spaced wider as they go up.
    lines = [(0, 1.2, (255, 240, 170), 0.8), (4, 0.8, (180, 60, 0), 0.6),
             (9, 1.5, (255, 230, 130), 0.75), (15, 0.8, (190, 70, 0), 0.55),
             (22, 1.0, (255, 244, 190), 0.7), (30, 0.7, (185, 62, 0), 0.5),
             (40, 1.2, (255, 232, 140), 0.6), (52, 0.7, (200, 80, 0), 0.45),
             (66, 0.9, (255, 240, 170), 0.45)]
    for offset, half, colour, strength in lines:
        y = HEIGHT - 6 - offset
        # The upper lines fade in from the left, so they read as streaks rather than rules.
        reach = _smoothstep(offset * 5.0 - 40, offset * 5.0 + 220, xs)
        a = _smoothstep(half + 0.6, half - 0.2, np.abs(ys - y)) * strength * reach
        _over(canvas, colour, a.astype(np.float32))
    glow = _smoothstep(top - 30, HEIGHT, ys)
    _over(canvas, (255, 200, 80), (0.18 * glow).astype(np.float32))


def render():
    xs, ys = _grid()
    canvas = _background(xs, ys)
    light = (255, 250, 215)
    pale = (255, 226, 130)
    # A large wing fanning out from the upper left, the part the window shows.
    _wing(canvas, xs, ys, (-40, 10),
          [(4, 1400, 520, 46), (14, 1250, 600, 52), (24, 1100, 640, 56),
           (34, 1000, 640, 58), (44, 950, 600, 56), (54, 900, 540, 52),
           (64, 880, 460, 46), (74, 860, 380, 40)],
          light, 0.30)
    # Short covert feathers over the root of the wing.
    _wing(canvas, xs, ys, (-20, 0),
          [(12, 700, 260, 44), (28, 650, 290, 48), (44, 620, 280, 48),
           (60, 600, 250, 44), (76, 600, 210, 38)],
          light, 0.26)
    # A second, fainter wing sweeping up from the lower left.
    _wing(canvas, xs, ys, (10, 790),
          [(-10, -1300, 560, 44), (-21, -1150, 620, 48), (-32, -1050, 620, 50),
           (-43, -980, 580, 48), (-54, -940, 500, 44), (-65, -920, 420, 38)],
          pale, 0.24)
    # Loose feathers drifting across the middle.
    _feather(canvas, xs, ys, (470, 110), 22, 900, 400, 34, light, 0.28)
    _feather(canvas, xs, ys, (560, 340), -10, -1000, 340, 28, pale, 0.24)
    centre = (842, 586)
    _blades(canvas, xs, ys, centre, 11, 40, 260, 1.15)
    _blades(canvas, xs, ys, centre, 7, 34, 150, -0.9)
    _bead(canvas, xs, ys, centre, 44)
    _stripes(canvas, xs, ys)
    image = Image.fromarray(np.clip(canvas + 0.5, 0, 255).astype(np.uint8), "RGB")
    small = np.asarray(image.resize((WIDTH, HEIGHT), Image.Resampling.LANCZOS), np.float32)
    # A faint fixed grain, like printed paper, keeps the wide gradients from banding.
    grain = np.random.default_rng(1024).normal(0, 2.5, (HEIGHT, WIDTH, 1)).astype(np.float32)
    return Image.fromarray(np.clip(small + grain + 0.5, 0, 255).astype(np.uint8), "RGB")
