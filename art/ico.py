"""Writes classic ICO files: BMP images with an AND mask, at 4, 8 or 32 bits per pixel.

Every image is given as a PIL RGBA image. Pixels whose alpha is below 128 are
transparent in the AND mask; at 32 bits the alpha channel is stored as well.
At 4 and 8 bits the colours are mapped to a palette (the 16 standard colours, or
an adaptive 256-colour palette).
"""

import struct

from PIL import Image

# The sixteen colours of the standard 4-bit palette, in palette order.
STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def _row_bytes(width, bpp):
    return ((width * bpp + 31) // 32) * 4


def _mask(image):
    width, height = image.size
    alpha = image.getchannel("A").load()
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(_row_bytes(width, 1))
        for x in range(width):
            if alpha[x, y] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _paletted(image, bpp):
    """Returns (palette as list of RGB, rows of indices bottom-up as bytes)."""
    width, height = image.size
    rgb = Image.new("RGB", image.size, (0, 0, 0))
    rgb.paste(image, mask=image.getchannel("A"))
    if bpp == 4:
        palette = STANDARD_16
        ref = Image.new("P", (1, 1))
        ref.putpalette([c for rgbc in palette for c in rgbc] + [0] * 3 * (256 - 16))
        indexed = rgb.quantize(palette=ref, dither=Image.Dither.NONE)
    else:
        indexed = rgb.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        flat = indexed.getpalette()[: 256 * 3]
        flat += [0] * (256 * 3 - len(flat))
        palette = [tuple(flat[i:i + 3]) for i in range(0, 256 * 3, 3)]
    pixels = indexed.load()
    transparent = image.getchannel("A").load()
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray(_row_bytes(width, bpp))
        for x in range(width):
            index = 0 if transparent[x, y] < 128 else pixels[x, y]
            if bpp == 4:
                row[x // 2] |= index << (4 if x % 2 == 0 else 0)
            else:
                row[x] = index
        rows += row
    return palette, bytes(rows)


def _bitmap(image, bpp):
    width, height = image.size
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bpp, 0, 0, 0, 0, 0, 0)
    if bpp == 32:
        data = bytearray()
        px = image.load()
        for y in reversed(range(height)):
            for x in range(width):
                r, g, b, a = px[x, y]
                data += bytes((b, g, r, a))
        return header + bytes(data) + _mask(image)
    palette, rows = _paletted(image, bpp)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + colours + rows + _mask(image)


def write_ico(path, images):
    """images: list of (RGBA PIL image, bits per pixel) in directory order."""
    bitmaps = [(_bitmap(img.convert("RGBA"), bpp), img.size, bpp) for img, bpp in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(bitmaps)))
    offset = 6 + 16 * len(bitmaps)
    for data, (w, h), bpp in bitmaps:
        colours = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", w % 256, h % 256, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    for data, _, _ in bitmaps:
        out += data
    with open(path, "wb") as f:
        f.write(out)
    return len(out)
