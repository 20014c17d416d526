#!/usr/bin/env python3
"""Plays the picture corpus (corpus.tsv) through one backend's probe.

Each row names a picture file, the verdict that loading it must end in and,
for a picture that loads, the box it is drawn into. The probe loads each file
as a program's LoadPicture does and draws a loaded one the way the backend
paints it, over a fill of the background colour; this script checks the
verdict and compares the pixels with ImageMagick's reading of the same file,
composited on the same colour and scaled to the same box.

Usage: corpus.py [--keep DIR] [--lacks FORMAT,...] <probe command...>
A LAUNCHER in the environment (tests/wine/run.sh sets one) starts the probe.

The probe reads requests on standard input, one a line:
    <file>\t<width>\t<height>\t<background RRGGBB>\t<output>
(a box of 0 x 0 draws the picture at its own size), and answers each with one
line: "loaded <width> <height>" after writing the drawn box's pixels to output
as raw 8-bit RGB, or "refused <message>" with the run-time error's message.
Paths are relative to the directory the probe is started in.
"""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Where the rows' files come from: the test suites of Debian's packages, and
# pictures made by ImageMagick at test time.
ROOTS = {
    "go": "/usr/share/go-1.19/src/image/png/testdata",
    "python": "/usr/lib/python3.11/test/imghdrdata",
}

BACKGROUND = "3c8d5e"

# How far a backend's drawing may stray from the reference: the mean
# difference of a channel, and the share of channels off by more than Far.
# Decoders differ in rounding, in how they upsample a JPEG's colour (sharp
# colour edges then differ by up to a tenth) and in their smoothing filter; a
# wrong colour, a lost transparency or hard pixel edges where the reference is
# smooth go well past both.
MEAN = 5.0
FAR = 48
FAR_SHARE = 0.01


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 2:
                sys.exit(f"{path}:{number}: a row needs a file and a verdict")
            fields += [""] * (4 - len(fields))
            file, verdict, box, recipe = fields[:4]
            # "unchecked": loaded, but the reference decoder refuses it.
            unchecked = box == "unchecked"
            width, height = (int(side) for side in box.split("x")) if box and not unchecked else (0, 0)
            rows.append({"file": file, "verdict": verdict, "width": width, "height": height, "unchecked": unchecked,
                         "recipe": recipe, "line": number})
    return rows


def make(row, folder):
    """Stages one row's file under folder, from its package or its recipe."""
    target = os.path.join(folder, row["file"])
    os.makedirs(os.path.dirname(target), exist_ok=True)
    recipe = shlex.split(row["recipe"])
    if not recipe:
        root, _, rest = row["file"].partition("/")
        source = os.path.join(ROOTS[root], rest)
        shutil.copyfile(source, target)
    elif recipe[0] == "cut":
        # cut <made file> <bytes to keep, negative: to drop from the end>
        with open(os.path.join(folder, recipe[1]), "rb") as whole:
            data = whole.read()
        with open(target, "wb") as part:
            part.write(data[: int(recipe[2])])
    elif recipe[0] == "bmp-v4":
        # bmp-v4 <made BMP of the newest header>: the same pixels under the
        # header before it, which lacks the newest one's last 16 bytes.
        with open(os.path.join(folder, recipe[1]), "rb") as newest:
            data = bytearray(newest.read())
        v5, v4 = 124, 108
        if int.from_bytes(data[14:18], "little") != v5:
            sys.exit(f"{recipe[1]} has no header of the newest kind")
        data[14:18] = v4.to_bytes(4, "little")
        del data[14 + v4:14 + v5]
        data[2:6] = len(data).to_bytes(4, "little")
        data[10:14] = (int.from_bytes(data[10:14], "little") - (v5 - v4)).to_bytes(4, "little")
        with open(target, "wb") as older:
            older.write(data)
    elif recipe[0] == "append":
        # append <made file> <hex bytes>
        with open(os.path.join(folder, recipe[1]), "rb") as whole:
            data = whole.read()
        with open(target, "wb") as longer:
            longer.write(data + bytes.fromhex(recipe[2]))
    else:
        # A convert command line; {} stands for the file made, else it comes last.
        arguments = [argument.replace("{}", row["file"]) for argument in recipe]
        if arguments == recipe:
            arguments.append(row["file"])
        subprocess.run(["convert", *arguments], check=True, cwd=folder)


def reference(path, width, height, size):
    """ImageMagick's pixels of the file over the background, at the box."""
    # The stored values as they stand: ImageMagick would take a PNG noting a
    # gamma of 1 for linear light and convert it, which no platform does.
    arguments = ["convert", path + "[0]", "-set", "colorspace", "sRGB", "-background", "#" + BACKGROUND,
                 "-alpha", "remove", "-alpha", "off", "-type", "TrueColor"]
    if (width, height) != size:
        arguments += ["-filter", "Triangle", "-resize", f"{width}x{height}!"]
    arguments += ["-depth", "8", "rgb:-"]
    made = subprocess.run(arguments, capture_output=True)
    return made.stdout if made.returncode == 0 else None


def compare(drawn, wanted):
    if len(drawn) != len(wanted):
        return f"{len(drawn)} bytes drawn, {len(wanted)} expected"
    total = 0
    far = 0
    for a, b in zip(drawn, wanted):
        difference = abs(a - b)
        total += difference
        if difference > FAR:
            far += 1
    mean = total / max(1, len(wanted))
    share = far / max(1, len(wanted))
    if mean > MEAN or share > FAR_SHARE:
        return f"pixels differ from the reference: mean {mean:.2f}, {share:.2%} far off"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--keep", help="a folder to stage the corpus in and keep")
    parser.add_argument("--table", default=os.path.join(HERE, "corpus.tsv"))
    parser.add_argument("--lacks", default="", help="formats that no decoder of the platform takes, such as WebP, "
                        "comma-separated: their pictures are refused by name there")
    parser.add_argument("probe", nargs="+", help="the probe and its arguments")
    options = parser.parse_args()
    if not options.probe:
        parser.error("the probe command is missing")

    for root, path in ROOTS.items():
        if not os.path.isdir(path):
            print(f"SKIP: the {root} test pictures are not installed ({path}); scripts/setup.sh installs them")
            return 77
    if not shutil.which("convert"):
        print("SKIP: ImageMagick's convert is not installed")
        return 77

    # The probe runs in the folder of the pictures: a path to it, or to its
    # executable, is taken against the folder this script started in.
    # A Windows probe is started through the launcher that tests/wine/run.sh sets.
    probe = [os.path.abspath(word) if os.path.exists(word) else word for word in options.probe]
    probe = shlex.split(os.environ.get("LAUNCHER", "")) + probe
    rows = read_table(options.table)
    folder = options.keep or tempfile.mkdtemp(prefix="picturecorpus.")
    os.makedirs(folder, exist_ok=True)
    try:
        for row in rows:
            make(row, folder)
        requests = "".join(f"{row['file']}\t{row['width']}\t{row['height']}\t{BACKGROUND}\tdrawn{n}.rgb\n"
                           for n, row in enumerate(rows))
        answer = subprocess.run(probe, input=requests, capture_output=True, text=True, cwd=folder)
        lines = answer.stdout.splitlines()
        if answer.returncode == 77 and lines and lines[-1].startswith("SKIP: "):
            print(lines[-1])
            return 77
        if answer.returncode != 0 or len(lines) != len(rows):
            sys.stderr.write(answer.stderr)
            print(f"FAIL: the probe ended with status {answer.returncode} after {len(lines)} of {len(rows)} answers")
            return 1
        lacking = {name.upper(): name for name in options.lacks.split(",") if name}
        failures = 0
        for n, (row, line) in enumerate(zip(rows, lines)):
            problem = check(row, line.rstrip("\r"), folder, f"drawn{n}.rgb", lacking)
            if problem:
                failures += 1
                print(f"FAIL: {row['file']} (corpus.tsv:{row['line']}): {problem}")
        print(f"{len(rows) - failures} of {len(rows)} pictures as expected")
        return 1 if failures else 0
    finally:
        if not options.keep:
            shutil.rmtree(folder, ignore_errors=True)


def format_of(path):
    return subprocess.run(["identify", "-format", "%m", path + "[0]"], capture_output=True, text=True).stdout


def check(row, line, folder, output, lacking):
    kind, _, rest = line.partition(" ")
    if row["verdict"] == "loaded" and lacking:
        format = format_of(os.path.join(folder, row["file"]))
        if format in lacking:
            row = dict(row, verdict=f"Invalid picture (unsupported picture format: {lacking[format]})")
    if kind == "refused":
        # The message ends with the file's name, which the table leaves out.
        verdict = rest.removesuffix(": " + row["file"])
        return None if verdict == row["verdict"] else f"refused with \"{verdict}\", expected \"{row['verdict']}\""
    if kind != "loaded":
        return f"the probe answered \"{line}\""
    if row["verdict"] != "loaded":
        return f"loaded, expected \"{row['verdict']}\""
    if row["unchecked"]:
        return None
    size = tuple(int(side) for side in rest.split())
    width, height = (row["width"], row["height"]) if row["width"] else size
    with open(os.path.join(folder, output), "rb") as drawn:
        pixels = drawn.read()
    # Bytes appended after a picture change nothing of it: the reference reads
    # the file they were appended to, as some decoders refuse such a file.
    recipe = shlex.split(row["recipe"])
    source = recipe[1] if recipe and recipe[0] == "append" else row["file"]
    wanted = reference(os.path.join(folder, source), width, height, size)
    if wanted is None:
        return "the reference decoder cannot read it"
    return compare(pixels, wanted)


if __name__ == "__main__":
    sys.exit(main())
