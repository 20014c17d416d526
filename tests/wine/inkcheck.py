"""Checks text as a screenshot shows it: its ink, the pixels darker than the
background, is where the control drew it, whole and legible. Sizes and faces
differ from machine to machine, so nothing is compared pixel for pixel.

    inkcheck.py hint <hint.png> <other hint.png>
        a hint of two Chinese glyphs: its ink keeps clear of the hint's
        border, the two glyphs differ from each other and from an empty box,
        and the hint differs from another of two glyphs.
    inkcheck.py text <window.png> <left,top,width,height>
        the text of a static control at that rectangle of the window: its ink
        is smoothed, keeps clear of the rectangle's edges (none of it is cut
        off) and its last line's underscore is drawn below the line.

Prints one line saying what is wrong and exits with 1, or exits with 0.
"""
import subprocess
import sys

# How much darker than the background a pixel must be to count as ink.
INK = 64


class Gray:
    """A screenshot in grey levels, 0 black to 255 white."""

    def __init__(self, path):
        pgm = subprocess.run(["convert", path, "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                             check=True, capture_output=True).stdout
        fields = pgm.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4][-self.width * self.height:]

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def crop(self, left, top, width, height):
        return [[self.at(x, y) for x in range(left, left + width)] for y in range(top, top + height)]


def background(rows):
    """The commonest level of an area: what the text is drawn on."""
    counts = {}
    for row in rows:
        for level in row:
            counts[level] = counts.get(level, 0) + 1
    return max(counts, key=counts.get)


def ink(rows):
    ground = background(rows)
    return [[ground - level >= INK for level in row] for row in rows]


def bounds(mask):
    """The box (left, top, right, bottom; inclusive) of the ink, or None."""
    cells = [(x, y) for y, row in enumerate(mask) for x, inked in enumerate(row) if inked]
    if not cells:
        return None
    xs, ys = [x for x, _ in cells], [y for _, y in cells]
    return min(xs), min(ys), max(xs), max(ys)


def fail(message):
    print(message)
    sys.exit(1)


def hint_inside(path):
    """The hint's inside, within its one-pixel border, as an ink mask."""
    image = Gray(path)
    if image.width < 8 or image.height < 8:
        fail(f"{path}: the hint is only {image.width} x {image.height} pixels")
    return ink(image.crop(1, 1, image.width - 2, image.height - 2))


def glyph(mask, left, right):
    return [row[left:right] for row in mask]


def hollow(mask):
    """Whether the ink is a box's outline, as a face draws a glyph it lacks."""
    box = bounds(mask)
    if box is None:
        return True
    left, top, right, bottom = box
    inset_x, inset_y = max(1, (right - left) // 4), max(1, (bottom - top) // 4)
    return not any(mask[y][x] for y in range(top + inset_y, bottom - inset_y + 1)
                   for x in range(left + inset_x, right - inset_x + 1))


def differ(a, b):
    """The share of inked pixels of two masks of one size where they disagree."""
    cells = [(p, q) for row_a, row_b in zip(a, b) for p, q in zip(row_a, row_b)]
    inked = sum(1 for p, q in cells if p or q)
    return sum(1 for p, q in cells if p != q) / max(1, inked)


def check_hint(path, other_path):
    mask = hint_inside(path)
    box = bounds(mask)
    if box is None:
        fail(f"{path}: the hint shows no text")
    left, top, right, bottom = box
    width, height = len(mask[0]), len(mask)
    if left == 0 or top == 0 or right == width - 1 or bottom == height - 1:
        fail(f"{path}: the hint's text touches its border, ink at {box} in {width} x {height}: cut off")
    # Two glyphs of one size, side by side: each half of the ink's box.
    middle = (left + right + 1) // 2
    first, second = glyph(mask, left, middle), glyph(mask, middle, middle + (middle - left))
    for number, drawn in ((1, first), (2, second)):
        if hollow(drawn):
            fail(f"{path}: glyph {number} of the hint is an empty box, a glyph that its face lacks")
    if differ(first, second) < 0.3:
        fail(f"{path}: the hint's two glyphs look alike")
    # Hints of other sizes differ already; those of one size must differ in their ink.
    other = hint_inside(other_path)
    if len(other) == len(mask) and len(other[0]) == width and differ(mask, other) < 0.3:
        fail(f"{path} and {other_path}: two different hints look alike")


def check_text(path, rectangle):
    left, top, width, height = (int(n) for n in rectangle.split(","))
    image = Gray(path)
    if left < 0 or top < 0 or left + width > image.width or top + height > image.height:
        fail(f"{path}: the text's rectangle {rectangle} lies outside the {image.width} x {image.height} window")
    rows = image.crop(left, top, width, height)
    mask = ink(rows)
    box = bounds(mask)
    if box is None:
        fail(f"{path}: no text in its rectangle {rectangle}")
    ink_left, ink_top, ink_right, ink_bottom = box
    if ink_top == 0 or ink_right == width - 1 or ink_bottom == height - 1:
        fail(f"{path}: the text's ink at {box} reaches the edge of its {width} x {height} rectangle: cut off")
    # Smoothed text has edges of levels between its ink and the background.
    ground = background(rows)
    darkest = min(min(row) for row in rows)
    between = sum(1 for row in rows for level in row if darkest + 24 < level < ground - 24)
    inked = sum(sum(row) for row in mask)
    if between < inked // 4:
        fail(f"{path}: the text is not smoothed ({between} edge pixels for {inked} of ink)")
    if ground - darkest < 160:
        fail(f"{path}: the text is faint, its darkest ink {darkest} on {ground}")
    check_underscore(path, mask)


def check_underscore(path, mask):
    """The last line's underscore: the only ink that lies wholly below the line
    that the glyphs stand on, a few columns wide."""
    line_rows = [y for y, row in enumerate(mask) if any(row)]
    # The last line: the rows of ink after the last blank gap.
    last = len(line_rows) - 1
    while last > 0 and line_rows[last - 1] == line_rows[last] - 1:
        last -= 1
    line_top, line_bottom = line_rows[last], line_rows[-1]
    # Most glyphs end on the baseline.
    ends = {}
    columns = range(len(mask[0]))
    lowest = {x: max((y for y in range(line_top, line_bottom + 1) if mask[y][x]), default=None) for x in columns}
    highest = {x: min((y for y in range(line_top, line_bottom + 1) if mask[y][x]), default=None) for x in columns}
    for x in columns:
        if lowest[x] is not None:
            ends[lowest[x]] = ends.get(lowest[x], 0) + 1
    baseline = max(ends, key=ends.get)
    run = longest = 0
    for x in columns:
        below = highest[x] is not None and highest[x] > baseline
        run = run + 1 if below else 0
        longest = max(longest, run)
    if longest < 3:
        fail(f"{path}: no underscore below the baseline (row {baseline}) of the last line")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "hint":
        check_hint(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "text":
        check_text(sys.argv[2], sys.argv[3])
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
