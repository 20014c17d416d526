"""Pixel drawings of the button icons, in the colours of the 16-colour palette.

Shapes are tested at the centre of every pixel rather than antialiased, so that
each pixel is one palette colour and the icons stay crisp at 4 bits per pixel.
Pippolo draws its arrowheads with this module too, so both programs ship
identical arrow icons.
"""

from PIL import Image

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
SILVER = (192, 192, 192, 255)
GREY = (128, 128, 128, 255)
RED = (255, 0, 0, 255)
MAROON = (128, 0, 0, 255)
BLUE = (0, 0, 255, 255)
NAVY = (0, 0, 128, 255)

SIZES = (32, 16)


def _image(size, colour_at):
    image = Image.new("RGBA", (size, size), CLEAR)
    image.putdata([colour_at(x, y) for y in range(size) for x in range(size)])
    return image


def _arrowhead_left(size):
    """Solid triangle pointing left: silver above the axis, black below, grey base on the right."""
    half = size * 3 // 8          # rows above (and below) the axis
    tip = (size - half) // 2
    base = tip + half - 1
    axis = size / 2

    def colour_at(x, y):
        d = abs(y + 0.5 - axis)
        # Each row away from the axis starts one pixel further right: a 45-degree arrowhead.
        if d > half or x < tip + int(d) or x > base:
            return CLEAR
        if x == base:
            return GREY
        return SILVER if y + 0.5 < axis else BLACK

    return _image(size, colour_at)


def arrowhead(size, direction):
    left = _arrowhead_left(size)
    if direction == "left":
        return left
    if direction == "right":
        # Mirrored left to right, so the light half stays on top.
        return left.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    if direction == "up":
        # Swapping x and y turns "light above" into "light on the left".
        return left.transpose(Image.Transpose.TRANSPOSE)
    if direction == "down":
        return left.transpose(Image.Transpose.FLIP_LEFT_RIGHT).transpose(Image.Transpose.TRANSPOSE)
    raise ValueError(direction)


def up_arrow(size):
    """An upward arrow with a shaft: silver left half, black right half, grey foot."""
    s = size / 32
    centre = size / 2
    head_top, head_bottom = 3 * s, 16 * s
    head_half = 12 * s
    shaft_half = 5 * s
    foot_top, foot_bottom = 26 * s, 29 * s

    def colour_at(x, y):
        cx, cy = x + 0.5, y + 0.5
        d = abs(cx - centre)
        in_head = head_top <= cy <= head_bottom and d <= (cy - head_top) * head_half / (head_bottom - head_top) + 0.5
        in_shaft = head_bottom < cy <= foot_bottom and d <= shaft_half
        if not (in_head or in_shaft):
            return CLEAR
        if cy > foot_top:
            return GREY
        return SILVER if cx < centre else BLACK

    return _image(size, colour_at)


def _disc(size, fill, shade, sign):
    """A disc with a darker rim at the lower right and a white sign across it."""
    centre = size / 2
    radius = size / 2 - (1 if size >= 32 else 0.5)
    arm = radius * 0.62
    bar = max(1.0, size / 16)       # half thickness of the sign's strokes

    def colour_at(x, y):
        dx, dy = x + 0.5 - centre, y + 0.5 - centre
        r2 = dx * dx + dy * dy
        if r2 > radius * radius:
            return CLEAR
        horizontal = abs(dy) <= bar and abs(dx) <= arm
        vertical = abs(dx) <= bar and abs(dy) <= arm
        if horizontal or (sign == "+" and vertical):
            return WHITE
        rim = size / 16
        if r2 > (radius - rim) ** 2 and dx + dy > 0:
            return shade
        return fill

    return _image(size, colour_at)


def plus(size):
    return _disc(size, BLUE, NAVY, "+")


def minus(size):
    return _disc(size, RED, MAROON, "-")
