#!/usr/bin/env python3
"""Plays a program's scenario (scenarios/<program>.json) on a desktop build:
the program started in an X server of its own (Xvfb), clicked and typed at
with real input events (xdotool), its trace read from its standard error and
its client area from screenshots. The caller's LAUNCHER, such as the Windows
programs' compatibility layer, starts the program when set.

Usage: x11driver.py <program> <scenario.json> [<styles folder>]
"""

import ctypes
import glob
import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# What this driver can do beyond the common steps: tell how the program ended
# and ask its window to close as a window manager does.
CAPABILITIES = {"exit-status", "close-request"}

# xdotool's names for the scenarios' keys.
KEYS = {"Down": "Down", "Up": "Up", "Enter": "Return"}


class Failure(Exception):
    pass


def wait_until(seconds, condition):
    """Polls a condition until it gives a true value, which it returns, or
    None once the deadline has passed."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise Failure(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return result.stdout


def visible_windows(title_pattern):
    output = xdotool("search", "--onlyvisible", "--name", title_pattern, check=False)
    return output.split()


class Trace:
    """The program's output as lines, read as the program writes them."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.partial = b""
        self.offset = 0

    def update(self):
        with open(self.path, "rb") as file:
            file.seek(self.offset)
            data = file.read()
        self.offset += len(data)
        data = self.partial + data
        *complete, self.partial = data.split(b"\n")
        self.lines.extend(line.decode("utf-8", "replace").rstrip("\r") for line in complete)
        return self.lines


class Shot:
    """A screenshot of the client area, as rows of RGB bytes."""

    def __init__(self, ppm):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if not match or match.group(3) != b"255":
            raise Failure("the screenshot is not an 8-bit PPM image")
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.data = ppm[match.end():]

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def differs(self, other, x, y, fuzz):
        """Whether a pixel differs from the other shot's by more than the
        fuzz, a fraction of the largest colour distance."""
        a, b = self.pixel(x, y), other.pixel(x, y)
        return (sum((p - q) ** 2 for p, q in zip(a, b)) / 3) ** 0.5 / 255 > fuzz

    def differing_pixels(self, other, box, fuzz):
        x0, y0, width, height = box
        return sum(self.differs(other, x, y, fuzz)
                   for y in range(y0, y0 + height) for x in range(x0, x0 + width))

    def changed_box(self, other, fuzz):
        """The smallest box (left, top, right, bottom) holding every pixel
        that differs from the other shot's, or None."""
        xs, ys = [], []
        for y in range(self.height):
            row = self.data[y * self.width * 3:(y + 1) * self.width * 3]
            if row == other.data[y * self.width * 3:(y + 1) * self.width * 3]:
                continue
            for x in range(self.width):
                if self.differs(other, x, y, fuzz):
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def holds(check, shot, shots):
    """Whether a screenshot passes one check of a waitScreen step."""
    if "at" in check:
        r, g, b = shot.pixel(*check["at"])
        if check.get("is") == "white":
            return min(r, g, b) >= 235
        if check.get("is") == "not white":
            return min(r, g, b) < 235
        if "rgb" in check:
            return [r, g, b] == check["rgb"]
        if "greener" in check:
            return g > r + check["greener"] and g > b + check["greener"]
        if "min" in check:
            return all(low <= c <= high for c, low, high in zip((r, g, b), check["min"], check["max"]))
    if "differs" in check:
        d = check["differs"]
        return shot.differing_pixels(shots[d["from"]], d["box"], d["fuzz"]) > d["moreThan"]
    if "changed" in check:
        c = check["changed"]
        box = shot.changed_box(shots[c["from"]], c["fuzz"])
        if box is None:
            return False
        left, top, right, bottom = box
        x0, y0, x1, y1 = c["within"]
        return (right - left >= c["atLeast"][0] and bottom - top >= c["atLeast"][1] and
                left >= x0 and top >= y0 and right <= x1 and bottom <= y1)
    raise Failure(f"unknown screen check {json.dumps(check)}")


def value_of(line):
    return line.split()[-1]


def number(text):
    return float(text.strip('"'))


def series(lines, step):
    """The values that the lines of a property carry, as an expectSeries step
    selects them: after the last line containing "after" (none before it),
    then sliced."""
    start = 0
    if "after" in step:
        starts = [i for i, line in enumerate(lines) if step["after"] in line]
        if not starts:
            return [], None
        start = starts[-1] + 1
    values = [number(value_of(line)) for line in lines[start:] if step["of"] + " " in line]
    held = None
    if "after" in step:
        before = [line for line in lines[:start] if step["of"] + " " in line]
        held = number(value_of(before[-1])) if before else None
    if "slice" in step:
        values = values[step["slice"][0]:step["slice"][1]]
    return values, held


def shown(value):
    return f"{value:g}" if isinstance(value, float) else str(value)


def series_failure(step, values, held):
    """The message of an expectSeries step whose check fails, or None."""
    def message(**fields):
        fields.setdefault("values", " ".join(map(shown, values)))
        return step["fail"].format(**{k: shown(v) if isinstance(v, float) else v for k, v in fields.items()})

    if "first" in step:
        ok = values and values[0] == step["first"]
        return None if ok else message(first=values[0] if values else "none")
    if "last" in step:
        ok = values and values[-1] == step["last"]
        return None if ok else message(last=values[-1] if values else "none")
    if "stepsBy" in step:
        ok = all(b - a == step["stepsBy"] for a, b in zip(values, values[1:]))
        return None if ok else message()
    if "each" in step:
        expected = held if step["each"] == "held" else step["each"]
        ok = values and expected is not None and all(v == expected for v in values)
        return None if ok else message(held=shown(held) if held is not None else "none")
    if "maxStep" in step:
        jumps = sum(abs(b - a) > step["maxStep"] for a, b in zip(values, values[1:]))
        return None if jumps == 0 else message(jumps=jumps)
    if "repeats" in step:
        repeats = [b for a, b in zip(values, values[1:]) if a == b]
        ok = repeats == step["repeats"]
        return None if ok else message(repeats=" ".join(map(shown, repeats)))
    raise Failure(f"an expectSeries step without a check: {json.dumps(step)}")


class CloseRequester:
    """Asks a window to close, as a window manager's close button does."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            raise Failure("cannot connect to the X server to send a close request")

    def request(self, window):
        x11 = self.x11
        event = self.ClientMessage(type=33, display=self.display, window=window, format=32,
                                   message_type=x11.XInternAtom(self.display, b"WM_PROTOCOLS", 0))
        event.data[0] = x11.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        x11.XSync(self.display, 0)

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Driver:
    def __init__(self, program, scenario, styles):
        self.program = program
        self.scenario = scenario
        self.styles = styles
        self.launcher = shlex.split(os.environ.get("LAUNCHER", ""))
        self.work = tempfile.mkdtemp(prefix="forms-x11-")
        self.xvfb = None
        self.process = None
        self.status = None
        self.trace = None
        self.window = None
        self.closer = None
        self.checks = 0
        # Where the trace stood at each mark, and the screenshots named so far.
        self.marks = {}
        self.shots = {}

    # The X server and the program.

    def start_x(self):
        # -noreset: by default the server resets whenever its last client
        # leaves, and refuses the connections that come in meanwhile.
        read, write = os.pipe()
        self.xvfb_log = os.path.join(self.work, "xvfb.log")
        with open(self.xvfb_log, "wb") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=[write], stdout=subprocess.DEVNULL, stderr=log)
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        # A desktop session provides one; without it Qt warns on standard error.
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime

    def launch(self, folder, log):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LOGGING_RULES="forms.*=true")
        with open(log, "wb") as output:
            self.process = subprocess.Popen([*self.launcher, self.program], cwd=folder, env=environment,
                                            stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        self.status = None
        self.trace = Trace(log)
        title = self.scenario["title"]
        # A sanitizer build beside the rest of a parallel suite can take tens of seconds to show its window.
        found = wait_until(60, lambda: visible_windows(f"^{title}$"))
        if not found:
            raise Failure(f"no window titled {title}")
        self.window = found[0]

    def ended(self):
        if self.status is None and self.process is not None:
            self.status = self.process.poll()
        return self.status is not None

    def stop(self):
        if self.process is not None and not self.ended():
            self.process.kill()
            self.process.wait()
        self.process = None

    def cleanup(self):
        self.stop()
        if self.closer:
            self.closer.close()
        # Waits for the server to end: one still shutting down removes its
        # socket late, and would take it from the next test's server.
        if self.xvfb is not None:
            self.xvfb.send_signal(signal.SIGTERM)
            self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def screenshot(self):
        result = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], capture_output=True)
        return Shot(result.stdout) if result.returncode == 0 else None

    # The steps.

    def lines(self):
        return self.trace.update()

    def count(self, text, since=None):
        lines = self.lines()[self.marks[since]:] if since else self.lines()
        return sum(text in line for line in lines)

    def last_value(self, prefix):
        found = [line for line in self.lines() if prefix + " " in line]
        return value_of(found[-1]) if found else None

    def run_step(self, step):
        kind = step["step"]
        if kind == "click":
            x, y = step["at"]
            repeat = ["--repeat", step["count"], "--delay", 60] if step.get("count", 1) > 1 else []
            # No --sync: it waits for the pointer to move, forever when it is already there.
            xdotool("mousemove", "--window", self.window, x, y, "click", *repeat, 1)
        elif kind == "keys":
            xdotool("key", *(KEYS[key] for key in step["keys"]))
        elif kind == "mark":
            self.marks[step["name"]] = len(self.lines())
        elif kind == "requestClose":
            self.closer = self.closer or CloseRequester()
            self.closer.request(int(self.window))
        else:
            self.checks += 1
            self.expect(kind, step)

    def expect(self, kind, step):
        fail = step.get("fail", "")
        if kind == "expectClientSize":
            geometry = re.search(r"Geometry: (\d+)x(\d+)", xdotool("getwindowgeometry", self.window))
            width, height = map(int, geometry.groups())
            if (width, height) != (step["width"], step["height"]):
                raise Failure(f"client area is {width}x{height}, not {step['width']}x{step['height']}")
        elif kind == "waitLines":
            text, count, since = step["text"], step["count"], step.get("since")
            if not wait_until(step.get("seconds", 20), lambda: self.count(text, since) >= count):
                raise Failure(f"expected {count} trace lines with '{text}', saw {self.count(text, since)}")
        elif kind == "expectLines":
            count = self.count(step["text"], step.get("since"))
            ok = (count >= step.get("atLeast", count) and count < step.get("below", count + 1) and
                  count == step.get("exactly", count))
            if not ok:
                raise Failure(fail.format(count=count))
        elif kind == "expectValue":
            value = self.last_value(step["of"])
            minus = self.last_value(step["minus"]) if "minus" in step else None
            ok = value is not None and ("minus" not in step or minus is not None)
            if ok:
                d = number(value) * step.get("times", 1) - (number(minus) if minus else 0) - step["equals"]
                tolerance = step.get("tolerance", 0)
                ok = abs(d) < tolerance if tolerance else d == 0
            if not ok:
                raise Failure(fail.format(value=value, minus=minus))
        elif kind == "waitSeries":
            if not wait_until(step.get("seconds", 20), lambda: len(series(self.lines(), step)[0]) >= step["count"]):
                raise Failure(fail)
        elif kind == "expectSeries":
            message = series_failure(step, *series(self.lines(), step))
            if message:
                raise Failure(message)
        elif kind == "expectCountsAt":
            counts, n = [], 0
            for line in self.lines():
                if step["counting"] in line:
                    n += 1
                elif step["at"] in line:
                    counts.append(n)
            if counts != step["equal"]:
                raise Failure(fail.format(counts=" ".join(map(str, counts))))
        elif kind == "waitScreen":
            def satisfied():
                shot = self.screenshot()
                return shot if shot and all(holds(check, shot, self.shots) for check in step["until"]) else None
            shot = wait_until(step.get("seconds", 10), satisfied)
            if not shot:
                raise Failure(fail)
            if "name" in step:
                self.shots[step["name"]] = shot
        elif kind == "dismissReport":
            self.dismiss_report(step)
        elif kind == "expectExitStatus":
            if not wait_until(20, self.ended):
                raise Failure("the program did not end")
            if self.status != step["status"]:
                raise Failure(f"the program ended with status {self.status}, not {step['status']}")
        else:
            raise Failure(f"unknown step {json.dumps(step, ensure_ascii=False)}")

    def dismiss_report(self, step):
        """Waits for the report box, a window titled with the program's name
        other than its own, dismisses it with a real key press and checks that
        the program has ended, leaving the one report line."""
        title, line = step["title"], step["line"]
        others = lambda: [w for w in visible_windows(f"^{title}") if w != self.window]
        box = wait_until(60, others)
        if not box:
            raise Failure(f"no report box titled {title} for: {line}")
        xdotool("windowfocus", "--sync", box[0], "key", "Return")
        if not wait_until(30, self.ended):
            raise Failure("the program did not end after the report was dismissed")
        reports = [l for l in self.lines() if "run-time error" in l]
        if reports != [line]:
            raise Failure(f"the report lines are: {json.dumps(reports, ensure_ascii=False)}")

    # A run: the program started once, in a folder with or without the style pictures.

    def play(self, run, number):
        folder = os.path.join(self.work, f"run{number}")
        os.mkdir(folder)
        if run.get("pictures") == "styles":
            if not self.styles:
                raise Failure("the scenario needs the style pictures: give their folder")
            for picture in glob.glob(os.path.join(self.styles, "*.jpg")):
                shutil.copy(picture, folder)
        self.marks = {}
        self.shots = {}
        self.launch(folder, folder + ".log")
        for step in run["steps"]:
            if set(step) == {"note"}:
                continue
            if step.get("needs") and step["needs"] not in CAPABILITIES:
                print(f"not checked here, it needs {step['needs']}: {describe(step)}")
                continue
            self.run_step(step)
        self.stop()

    def main(self):
        self.start_x()
        for number, run in enumerate(self.scenario["runs"], 1):
            if run.get("needs") and run["needs"] not in CAPABILITIES:
                print(f"not checked here, it needs {run['needs']}: run {number} ({run.get('about', '')})")
                continue
            self.play(run, number)
        if self.checks == 0:
            raise Failure("the scenario checked nothing")

    def report_failure(self, message):
        print(f"FAIL: {message}", file=sys.stderr)
        logs = [("trace", self.trace.path if self.trace else None), ("Xvfb", getattr(self, "xvfb_log", None))]
        for name, path in logs:
            if path and os.path.getsize(path):
                with open(path, "rb") as log:
                    tail = log.read().decode("utf-8", "replace").splitlines()[-20:]
                print(f"--- last lines of the {name}:", *tail, sep="\n", file=sys.stderr)


def describe(step):
    """A step in one line: its kind and what it is about."""
    what = step.get("note") or step.get("text") or step.get("line") or ""
    return " ".join(f"{step['step']} {what}".split())


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    program, scenario_path = sys.argv[1], sys.argv[2]
    styles = sys.argv[3] if len(sys.argv) > 3 else None
    with open(scenario_path, encoding="utf-8") as file:
        scenario = json.load(file)
    driver = Driver(os.path.abspath(program), scenario, styles and os.path.abspath(styles))
    try:
        driver.main()
    except Failure as failure:
        driver.report_failure(failure)
        return 1
    finally:
        driver.cleanup()
    print(f"{scenario['program']}: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
