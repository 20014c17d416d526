"""Draws the program icon: a glossy dark-blue ball crossed by white bands, a stylised globe."""

import numpy as np
from PIL import Image

OVERSAMPLE = 8  # each icon pixel averages 8 × 8 samples, for a smooth round edge
SIZES = (48, 32, 24, 16)

LIGHT = np.array([-0.5, -0.65, 0.58])
LIGHT /= np.linalg.norm(LIGHT)
# Each band follows a great circle of the ball, given by the circle's axis; tilted
# axes make the bands sweep across the face as curves.
BANDS = [np.array(a, dtype=np.float64) / np.linalg.norm(a) for a in
         ((0.2, -0.85, 0.5), (0.85, 0.25, 0.5), (-0.6, -0.3, 0.75))]


def _samples(size):
    """RGB and coverage of the ball at OVERSAMPLE × size resolution."""
    n = size * OVERSAMPLE
    radius = 0.47 * size * OVERSAMPLE
    centre = (n - 1) / 2.0
    ys, xs = np.mgrid[0:n, 0:n].astype(np.float64)
    x, y = (xs - centre) / radius, (ys - centre) / radius
    rr = x * x + y * y
    inside = rr <= 1.0
    z = np.sqrt(np.clip(1.0 - rr, 0.0, 1.0))
    normal = np.stack([x, y, z], axis=-1)

    diffuse = np.clip(normal @ LIGHT, 0.0, 1.0)[..., None]
    deep, lit = np.array([0.01, 0.06, 0.26]), np.array([0.12, 0.34, 0.85])
    rgb = deep + (lit - deep) * diffuse ** 1.2
    # Light bouncing up from below brightens the lower rim a little.
    rgb += np.array([0.0, 0.1, 0.25]) * np.clip(y - 0.55, 0.0, 1.0)[..., None] * 0.8

    # Small icons get wider bands so they still read at 16 pixels.
    half_width = {48: 0.085, 32: 0.1, 24: 0.12, 16: 0.15}[size]
    band = np.zeros_like(z)
    for axis in BANDS:
        band = np.maximum(band, (np.abs(normal @ axis) < half_width).astype(np.float64))
    white = np.array([0.9, 0.95, 1.0]) * (0.7 + 0.35 * diffuse)
    rgb = rgb * (1.0 - band[..., None]) + white * band[..., None]

    # Gloss: a sharp specular spot and a soft window reflection across the top.
    half = LIGHT + np.array([0.0, 0.0, 1.0])
    half /= np.linalg.norm(half)
    glint = np.clip(normal @ half, 0.0, 1.0) ** 40
    sheen = np.clip(1.0 - ((x + 0.05) ** 2 / 0.42 + (y + 0.5) ** 2 / 0.13), 0.0, 1.0) ** 0.7
    sheen *= np.clip(-(y + 0.15) * 2.0, 0.0, 1.0) * 0.45
    rgb = rgb + (1.0 - rgb) * np.clip(glint + sheen, 0.0, 1.0)[..., None]
    # A darker rim keeps the edge crisp against light desktops.
    rim = np.clip((np.sqrt(rr) - 0.9) / 0.1, 0.0, 1.0)[..., None]
    rgb = rgb * (1.0 - 0.5 * rim)
    return np.clip(rgb, 0.0, 1.0), inside.astype(np.float64)


def draw(size):
    """The icon at size × size as an RGBA image with anti-aliased coverage."""
    rgb, alpha = _samples(size)
    k = OVERSAMPLE
    # Averaging colour weighted by coverage keeps the edge from darkening.
    weighted = (rgb * alpha[..., None]).reshape(size, k, size, k, 3).mean(axis=(1, 3))
    cover = alpha.reshape(size, k, size, k).mean(axis=(1, 3))
    colour = weighted / np.maximum(cover, 1e-6)[..., None]
    rgba = np.concatenate([colour, cover[..., None]], axis=-1)
    return Image.fromarray(np.round(rgba * 255.0).astype(np.uint8), "RGBA")


def hard_edged(image):
    """The same picture with every pixel fully opaque or fully clear, for palette icons."""
    alpha = image.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
    out = image.copy()
    out.putalpha(alpha)
    return out


def icon_images():
    images = [draw(size) for size in SIZES]
    return [(hard_edged(img), 8) for img in images] + [(img, 32) for img in images]
