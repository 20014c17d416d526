"""Runs every benchmark of the four programs and prints one table, each figure
beside its goal. Started by bench/run, which builds what it needs first.

The machines are shared and noisy: every figure is a ratio against a baseline
measured in the same run, the runs of a figure and of its baseline alternate,
and the table gives medians.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import textwrap
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

PROGRAMS = ["velmora", "pippolo", "corvanta", "quorrel"]
BOUNCE_COUNTS = 660_910_000
START_UP_GOAL = 1.3
MEMORY_GOAL = 1.3
LINUX_MOONSHOT = 1.1  # start-up and memory against the bare Qt window
BOUNCE_GOAL = 1.10
NANOSECONDS_PER_COUNT_FLOOR = 0.2
PAINT_GOAL = 2.0
PAINT_MEMORY_GOAL = 1.05  # "flat": within 5 % of the stored layout's peak
PICTURE_GOAL = 1.2  # the choice of a large style against the JPEG library alone
PACE_TWIPS = 5000
PACE_TOLERANCE = 0.005
REST_SECONDS = 10
REST_CPU_GOAL = 1.0  # per cent of one core
WEB_FIRST_FRAME_GOAL = 1.5
WEB_HAND_GOAL = 1.2  # against a hand-written page of the same window
WEB_HAND_MOONSHOT = 1.05
WEB_BOUNCE_GOAL = 1.10
WEB_BOUNCE_MOONSHOT = 1.05
WEB_BROWSERS = {"chromium": "Chromium", "firefox": "Firefox"}
WINDOWS_START_UP_GOAL = 1.3
WINDOWS_MEMORY_GOAL = 1.3
WINDOWS_BOUNCE_GOAL = 1.10
WINDOWS_PICTURE_GOAL = 1.2  # the choice of a large style against the imaging component alone
WINDOWS_PEAK_GOAL = 1.2  # the choice of a 12000 x 9000 style, against the Linux build's peak
# What keeps a figure from its goal, as measured; said under the table where it misses.
WEB_FIRST_FRAME_WHY = {
    "Chromium": "the hand-written page has its pictures decoded by the time the program's page has run its "
                "module's main, about 180-200 ms from navigation, on a machine whose two cores are busy "
                "throughout. Main's first task takes about 58 ms in a trace: 10 ms compiling 116 functions on "
                "their first call, about 20 ms copying the embedded pictures into the blobs the browser "
                "decodes from, 11 ms making the window's elements; the decodes then take 80-100 ms. Starting "
                "the module's compile from the page's head, dropping the copy that counts its arrival, "
                "decoding picture files fetched from the head meanwhile and the browser's own colour handling "
                "each moved the first frame by no more than the noise (3-20 ms)",
    "Firefox": "the hand-written page has its pictures decoded before the program's page has compiled its "
               "module: the compile ends 170-260 ms from navigation, 35-85 ms after it starts where it runs "
               "beside the page's loading on two cores (17-25 ms alone); half of the module's code is the "
               "instrumentation that lets a handler wait for the browser (quorrel.wasm: 361 KB, 251 KB "
               "without, compiled alone in 12-14 ms). Starting the compile from the page's head finished it "
               "no sooner",
}
WEB_BOUNCE_WHY = {
    "Chromium": "the handler gives way once a display frame, 13-16 times a bounce, each 1.3-1.5 ms from giving "
                "way to going on, about 0.8 ms of it the browser making the frame (its callbacks, style, paint "
                "and handing the frame over): 15-20 ms a bounce, 7-9 per cent of the bare wait. The 45,481 "
                "stores of Top and the frames' painting take 5-6 ms more: a bounce whose frames the page never "
                "showed took 1.03 x the bare wait. A message channel kept for every frame, rather than one "
                "made for each, made the bounce slower (239-247 ms against 225 ms)",
    "Firefox": "the handler gives way once a display frame, 13-16 times a bounce, each about 0.8 ms: 10-14 ms a "
               "bounce; the stores of Top and the frames' painting about 10 ms more, a bounce whose frames the "
               "page never showed taking 1.05 x the bare wait",
}
LINUX_START_UP_WHY = (
    "not traced yet: Velmora measured 1.28-1.37 x over the last runs with nothing in its path changed, at the "
    "goal's edge")
WINDOWS_START_UP_WHY = (
    "each native control costs start-up time under the compatibility layer. Timed inside Corvanta, each of its "
    "three lists took 8-13 ms to make and 2.5-5 ms more to take its face, the text box 2-7 ms and 2-4 ms; a "
    "bare window given three such lists started 1.13 x the bare window, six 1.19 x. Corvanta's window holds "
    "three lists of three windows each, a text box and a button, where the bare window holds a button and a "
    "label; built without its pictures or either of its faces it started no sooner. Velmora and Pippolo "
    "measured 1.12-1.34 x and 1.01-1.32 x over the last runs, at the goal's edge on this machine")
WINDOWS_MEMORY_WHY = (
    "Corvanta draws in a Song and a Kai face besides the interface face that the bare window has, and in more "
    "of that face's characters: about 1.9 MB more of font files read; its background, kept at its shown "
    "521 x 401, is 0.8 MB, its larger window's image 0.7 MB, its code and pictures 0.5 MB, and the rest is the "
    "heap that its pictures' decoding and its controls leave")
WINDOWS_BOUNCE_WHY = (
    "each frame a bounce shows costs the handler about 0.4 ms under the compatibility layer, about 20 a "
    "bounce; with frames left unpainted the bounce equals the bare wait")
# Each Windows build: its label, build folder, the Wine loader that runs it and
# the name the tests' prefix script gives its architecture.
WINDOWS_BUILDS = [("x86-64", "build-win64", "/usr/lib/wine/wine64", "x86_64"),
                  ("i686", "build-win32", "/usr/lib/wine/wine", "i686")]


class Table:
    def __init__(self):
        self.rows = []
        self.missed = []
        self.title = ""

    def section(self, title):
        self.title = title
        self.rows.append((title, "", "", ""))

    def row(self, figure, measured, goal="", met=None, why=None):
        """A figure beside its goal; why: what keeps it from the goal, said
        under the table where it misses."""
        verdict = "" if met is None else ("ok" if met else "MISSED")
        if met is False:
            self.missed.append((f"{self.title}: {figure}", why or "not yet known"))
        self.rows.append(("  " + figure, measured, goal, verdict))

    def print(self):
        widths = [max(len(row[column]) for row in self.rows) for column in range(4)]
        header = ("Figure", "Measured (median)", "Goal", "")
        widths = [max(width, len(text)) for width, text in zip(widths, header)]
        lines = [header, tuple("-" * width for width in widths)] + self.rows
        for line in lines:
            print("  ".join(text.ljust(width) for text, width in zip(line, widths)).rstrip())


def log(message):
    print(message, file=sys.stderr, flush=True)


def start_x(work):
    """An X server of our own, so that nothing else draws while we measure."""
    display_file = work / "display"
    with open(display_file, "w") as out, open(work / "xvfb.log", "w") as errors:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[out.fileno()], stderr=errors)
    deadline = time.monotonic() + 20
    while not display_file.read_text().strip():
        if time.monotonic() > deadline or server.poll() is not None:
            sys.exit("bench: Xvfb did not start: " + (work / "xvfb.log").read_text())
        time.sleep(0.05)
    return server, ":" + display_file.read_text().split()[0]


def program_command(build, name):
    """The command and the folder it starts in; Corvanta reads its styles from there."""
    if name == "baseline":
        return [str(build / "bench" / "baselinewindow")], ROOT
    folder = ROOT / "corvanta" / "styles" if name == "corvanta" else ROOT
    return [str(build / name / name)], folder


def watch(build, env, name, rest=0):
    command, folder = program_command(build, name)
    return watch_command(build, env, command, folder, name, rest)


def watch_command(build, env, command, folder, name, rest=0):
    watcher = [str(build / "bench" / "firstframe")]
    if rest:
        watcher += ["--rest", str(rest)]
    return run_to_files(watcher + command, env, folder, f"watching {name}", timeout=120)


def run_to_files(command, env, folder, what, timeout):
    """Runs a command that prints key=value figures and returns them. Its output
    goes into files, not pipes: the processes that Wine starts beside a program
    hold on to its output and would keep a pipe open after it ended."""
    with tempfile.TemporaryFile("w+") as output, tempfile.TemporaryFile("w+") as errors:
        status = subprocess.run(command, cwd=folder, env=env, stdout=output, stderr=errors,
                                timeout=timeout).returncode
        output.seek(0)
        errors.seek(0)
        if status != 0:
            sys.exit(f"bench: {what} failed: {errors.read().strip()}")
        return {key: float(value) for key, value in re.findall(r"(\w+)=([\d.]+)", output.read())}


def in_turn(names, rounds, measure):
    """Measures each name once a round, a different one first each round, so
    that none always follows the same; returns the figures by name."""
    figures = {name: [] for name in names}
    for round_number in range(rounds):
        shift = round_number % len(names)
        for name in names[shift:] + names[:shift]:
            figures[name].append(measure(name))
    return figures


def goal_text(goal, moonshot=None):
    return f"<= {goal:g} x" + (f" (moonshot {moonshot:g} x)" if moonshot else "")


def start_up_rows(table, title, baseline, figures, goals, moonshot=None, whys=(None, None)):
    """The start-up and peak memory rows of the programs against a baseline window."""
    kinds = [("Start-up to first painted frame", "first_frame_ms", 1, "ms"),
             ("Peak resident memory 1 s after the first frame", "peak_kb", 1024, "MB")]
    for (heading, key, divisor, unit), goal, why in zip(kinds, goals, whys):
        values = {name: statistics.median(run[key] / divisor for run in runs) for name, runs in figures.items()}
        table.section(f"{heading}, {title}")
        table.row(baseline, f"{values['baseline']:.1f} {unit}", "baseline")
        for name in PROGRAMS:
            ratio = values[name] / values["baseline"]
            table.row(name.capitalize(), f"{values[name]:.1f} {unit} = {ratio:.2f} x", goal_text(goal, moonshot),
                      ratio <= goal, why)


def google_benchmark(binary, env, arguments):
    """Runs a Google Benchmark program; returns its JSON report."""
    result = subprocess.run([str(binary), "--benchmark_format=json"] + arguments, env=env,
                            capture_output=True, text=True, timeout=1800)
    if result.returncode != 0:
        sys.exit(f"bench: {binary.name} failed: {result.stderr.strip()}")
    report = json.loads(result.stdout)
    for run in report["benchmarks"]:
        if run.get("error_occurred"):
            log(f"{binary.name}: {run['name']}: {run.get('error_message')}")
    return report


def medians(report):
    """The median of each benchmark's repetitions, by name: time in its unit and counters."""
    found = {}
    for run in report["benchmarks"]:
        if run.get("aggregate_name") == "median":
            found[run["run_name"]] = run
    return found


def repeated(repetitions):
    return [f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
            "--benchmark_report_aggregates_only=true"]


def measure_start_up(table, build, env, rounds):
    log(f"start-up and memory: {rounds} rounds of the baseline and the four programs, in turn")
    figures = in_turn(["baseline"] + PROGRAMS, rounds, lambda name: watch(build, env, name))
    start_up_rows(table, f"under Xvfb ({rounds} runs each)", "bare Qt window: icon button and Chinese label",
                  figures, (START_UP_GOAL, MEMORY_GOAL), moonshot=LINUX_MOONSHOT, whys=(LINUX_START_UP_WHY, None))


def inner_loop(binary, function):
    """The disassembly of the loop in a function of a program, one instruction a line."""
    listing = subprocess.run(["objdump", "-d", "--no-show-raw-insn", "-C", str(binary)],
                             capture_output=True, text=True, check=True).stdout
    # The function's own label, at the start of a line, not a call to it.
    found = re.search(r"^[0-9a-f]+ <" + re.escape(function) + r"\([^\n]*>:\n(.*?)\n\n", listing, re.S | re.M)
    if not found:
        sys.exit(f"bench: no {function} in {binary.name}")
    lines = found.group(1).splitlines()
    addresses = [int(line.split(":")[0], 16) for line in lines]
    # The loop runs from the target of the one branch that jumps backwards to that branch.
    for index, line in enumerate(lines):
        jump = re.search(r"\bj\w+\s+([0-9a-f]+) <", line)
        if jump and int(jump.group(1), 16) < addresses[index]:
            start = addresses.index(int(jump.group(1), 16))
            return [" ".join(re.sub(r" <.*>", "", text.split(":", 1)[1]).split()) for text in lines[start:index + 1]]
    sys.exit(f"bench: {function} has no loop in {binary.name}")


def mnemonics(loop):
    return [instruction.split()[0] for instruction in loop]


def measure_bounce(table, build, env, display):
    table.section(f"Quorrel: a design-size bounce, {BOUNCE_COUNTS:,} counts, against the bare counted wait")
    for platform in ["offscreen", "xcb"]:
        log(f"Quorrel's bounce, {platform}")
        platform_env = dict(env, QT_QPA_PLATFORM=platform, DISPLAY=display)
        report = google_benchmark(build / "bench" / "quorrelbounce", platform_env, ["--benchmark_filter=bounce/"])
        run = report["benchmarks"][0]
        bounce, bare, ratio = run["bounce ms"], run["bare ms"], run["ratio"]
        where = "offscreen" if platform == "offscreen" else "under Xvfb"
        table.row(f"bounce / bare wait, {where}, {run['turns']:.0f} in turn (ratio: the median of each turn's)",
                  f"{bounce:.0f} ms / {bare:.0f} ms, ratio {ratio:.3f} x", f"<= {BOUNCE_GOAL} x",
                  ratio <= BOUNCE_GOAL)
        per_count = bounce * 1e6 / BOUNCE_COUNTS
        table.row(f"time a count, {where} (loop not folded)", f"{per_count:.3f} ns",
                  f">= {NANOSECONDS_PER_COUNT_FLOOR} ns", per_count >= NANOSECONDS_PER_COUNT_FLOOR)
    loop = inner_loop(build / "quorrel" / "quorrel", "quorrel::busyWait")
    checks = mnemonics(loop).count("jo")
    increments = sum(1 for name in mnemonics(loop) if name in ("add", "inc"))
    table.row("checked increments a pass of the inner loop", f"{increments} add, {checks} jo",
              "1 add, 1 jo", checks == 1 and increments == 1)
    return loop


def measure_paint(table, build, env):
    log("Velmora's painting")
    binary = build / "bench" / "velmorapaint"
    runs = medians(google_benchmark(binary, env, repeated(9)))
    peaks = {}
    for name in runs:
        # Peak memory is the process's: one process for each case.
        single = google_benchmark(binary, env, [f"--benchmark_filter=^{name}$"])
        peaks[name] = single["benchmarks"][0]["peak MB"]
    stored_name = next(name for name in runs if "stored" in name)
    stored = runs[stored_name]["real_time"]
    table.section("Velmora: painting the window, against the stored layout")
    table.row("stored layout", f"{stored:.0f} us, peak {peaks[stored_name]:.1f} MB", "baseline")
    for name, run in runs.items():
        if name == stored_name:
            continue
        label = name.split("/")[1]
        ratio = run["real_time"] / stored
        memory = peaks[name] / peaks[stored_name]
        table.row(label, f"{run['real_time']:.0f} us = {ratio:.2f} x", f"<= {PAINT_GOAL:g} x", ratio <= PAINT_GOAL)
        table.row(f"{label}: peak memory", f"{peaks[name]:.1f} MB = {memory:.2f} x",
                  f"<= {PAINT_MEMORY_GOAL} x (flat)", memory <= PAINT_MEMORY_GOAL)


def measure_picture(table, build, env):
    log("Corvanta's choice of a style")
    runs = medians(google_benchmark(build / "bench" / "corvantapick", env, repeated(9)))
    small = next(run for name, run in runs.items() if name.startswith("choice") and "167" in name)
    large = next(run for name, run in runs.items() if name.startswith("choice") and "4000" in name)
    decoder = next(run for name, run in runs.items() if name.startswith("decoder"))
    ratio = large["real_time"] / decoder["real_time"]
    table.section("Corvanta: a choice of style until its picture is painted")
    table.row("JPEG library alone: 4000 x 3000 file read, decoded at 1/8", f"{decoder['real_time']:.2f} ms",
              "baseline")
    table.row(f"4000 x 3000 file ({large['file kB']:.0f} kB)", f"{large['real_time']:.2f} ms = {ratio:.2f} x",
              f"<= {PICTURE_GOAL:g} x", ratio <= PICTURE_GOAL)
    table.row(f"167 x 124 file ({small['file kB']:.0f} kB)", f"{small['real_time']:.2f} ms", "for information")


def measure_pippolo(table, build, env, rests):
    log("Pippolo's pace, 3 runs of 10 s")
    runs = medians(google_benchmark(build / "bench" / "pippolopace", env, repeated(3)))
    pace = next(iter(runs.values()))
    table.section("Pippolo")
    low, high = PACE_TWIPS * (1 - PACE_TOLERANCE), PACE_TWIPS * (1 + PACE_TOLERANCE)
    table.row("pace steered right, twips in 10 s (offscreen)",
              f"{pace['pace']:.1f} ({pace['twips']:.0f} in {pace['ticks']:.0f} ticks)",
              f"{low:g} to {high:g}", low <= pace["pace"] <= high)
    cpu = statistics.median(rests)
    table.row(f"CPU of the window at rest over {REST_SECONDS} s (under Xvfb, {len(rests)} runs)",
              f"{cpu:.3f} % of a core", f"< {REST_CPU_GOAL:g} %", cpu < REST_CPU_GOAL)


def measure_web(table, web, rounds):
    """The pages in headless Chromium and Firefox, timed in the browser by pages.mjs."""
    log("The web pages in headless Chromium and Firefox")
    result = subprocess.run(["node", str(ROOT / "bench" / "web" / "pages.mjs"), str(web), str(rounds)],
                            check=True, capture_output=True, text=True)
    browsers = {}
    for browser, figures in json.loads(result.stdout).items():
        title = WEB_BROWSERS[browser]
        if "skipped" in figures:
            log(f"{title}: not measured: {figures['skipped']}")
        else:
            browsers[title] = figures
    table.section("Web pages: the browsers")
    for title, figures in browsers.items():
        table.row(title, figures["version"])
    table.section(f"Web pages: navigation to first painted frame, pictures decoded ({rounds} loads each, in turn)")
    for name in PROGRAMS:
        for baseline, label, goal, moonshot in [
                (f"hand/{name}", "hand-written page of its window", WEB_HAND_GOAL, WEB_HAND_MOONSHOT),
                ("bare", "bare page painting one canvas", WEB_FIRST_FRAME_GOAL, None)]:
            for title, figures in browsers.items():
                frames = figures["firstFrame"]
                ratio = frames[name] / frames[baseline]
                table.row(f"{name} / {label}, {title}",
                          f"{frames[name]:.0f} ms / {frames[baseline]:.0f} ms = {ratio:.2f} x",
                          goal_text(goal, moonshot), ratio <= goal, WEB_FIRST_FRAME_WHY.get(title))
    table.section("Web pages: Quorrel's bounce clicked in its page, against the bare counted wait there")
    for title, figures in browsers.items():
        bounce = figures["bounce"]
        ratio = bounce["ratio"]
        table.row(f"bounce / bare wait, {title} (ratio: the median of each round's)",
                  f"{bounce['bounce']:.0f} ms / {bounce['bare']:.0f} ms, ratio {ratio:.3f} x",
                  goal_text(WEB_BOUNCE_GOAL, WEB_BOUNCE_MOONSHOT), ratio <= WEB_BOUNCE_GOAL,
                  WEB_BOUNCE_WHY.get(title))
    table.section("Web pages: size of each program's files")
    for name in PROGRAMS:
        module = (web / name / f"{name}.wasm").stat().st_size
        script = (web / name / f"{name}.js").stat().st_size
        table.row(f"{name}.wasm + {name}.js", f"{module / 1024:.0f} KiB + {script / 1024:.0f} KiB")


def measure_windows(table, build, env, work, rounds):
    """Each Windows build under Wine, in a prefix of its own set up as the
    tests' is: start-up and memory against a bare Win32 window of the same
    toolchain, Quorrel's bounce against the bare counted wait, and Corvanta's
    choice of a large style against the imaging component alone."""
    # A photograph's worth of detail: the shipped jacket enlarged, with grain.
    styles = work / "styles"
    styles.mkdir()
    subprocess.run(["convert", str(ROOT / "corvanta" / "pictures" / "jacket.jpg"), "-resize", "4000x3000!",
                    "-seed", "1", "-evaluate", "Uniform-Noise", "8", "-quality", "90",
                    str(styles / "jacket_1.jpg")], check=True)
    # A photograph far larger than any screen, and what the Linux build's
    # choice of it peaks at.
    large = work / "large"
    large.mkdir()
    subprocess.run(["convert", str(ROOT / "corvanta" / "pictures" / "jacket.jpg"), "-resize", "12000x9000!",
                    "-seed", "1", "-evaluate", "Uniform-Noise", "8", "-quality", "90",
                    str(large / "jacket_1.jpg")], check=True)
    linux_peak = statistics.median(
        run_to_files([str(build / "bench" / "corvantapeak"), str(large)], env, ROOT, "corvantapeak",
                     timeout=120)["peak_mb"] for _ in range(3))
    for label, folder, loader, architecture in WINDOWS_BUILDS:
        windows = ROOT / folder
        title = f"Windows {label}, under Wine in Xvfb"
        if not (windows / "bench" / "windows" / "barewindow.exe").exists():
            log(f"{title}: not measured: {folder} is not built")
            continue
        prefix = work / f"prefix-{architecture}"
        setup = subprocess.run(["bash", str(ROOT / "tests" / "wine" / "prefix.sh"), architecture, str(prefix)],
                               env=env, capture_output=True, text=True)
        if setup.returncode == 77:
            table.section(title)
            table.row("not measured", setup.stdout.strip().removeprefix("SKIP: "))
            continue
        if setup.returncode != 0:
            sys.exit(f"bench: the {label} prefix: {setup.stderr.strip()}")
        wine_env = dict(env, WINEPREFIX=str(prefix), WINEARCH="win64" if architecture == "x86_64" else "win32",
                        WINEDEBUG="-all", WINELOADER=loader, WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        # A server that stays for the whole measure, as a running system's
        # does, so that no start pays for starting it.
        server = subprocess.Popen(["/usr/lib/wine/wineserver", "-p", "-f"], env=wine_env)
        try:
            def command(name):
                exe = windows / "bench" / "windows" / "barewindow.exe" if name == "baseline" \
                    else windows / name / f"{name}.exe"
                folder = ROOT / "corvanta" / "styles" if name == "corvanta" else ROOT
                return [loader, str(exe)], folder

            log(f"{title}: start-up and memory, {rounds} rounds after one to warm up")
            names = ["baseline"] + PROGRAMS
            in_turn(names, 1, lambda name: watch_command(build, wine_env, *command(name), name))
            figures = in_turn(names, rounds, lambda name: watch_command(build, wine_env, *command(name), name))
            start_up_rows(table, f"{title} ({rounds} runs each)", "bare Win32 window: icon button and Chinese label",
                          figures, (WINDOWS_START_UP_GOAL, WINDOWS_MEMORY_GOAL),
                          whys=(WINDOWS_START_UP_WHY, WINDOWS_MEMORY_WHY))

            log(f"{title}: Quorrel's bounce")
            bounce = run_to_files([loader, str(windows / "bench" / "windows" / "quorrelbounce.exe"), "7"],
                                  wine_env, ROOT, "quorrelbounce.exe", timeout=600)
            ratio = bounce["ratio"]
            table.section(f"Quorrel: a design-size bounce against the bare counted wait, {title}")
            table.row("bounce / bare wait, 7 runs each in turn (ratio: the median of each turn's)",
                      f"{bounce['bounce_ms']:.0f} ms / {bounce['bare_ms']:.0f} ms, ratio {ratio:.3f} x",
                      f"<= {WINDOWS_BOUNCE_GOAL} x", ratio <= WINDOWS_BOUNCE_GOAL, WINDOWS_BOUNCE_WHY)

            log(f"{title}: Corvanta's choice of a 4000 x 3000 style")
            pick = run_to_files([loader, str(windows / "bench" / "windows" / "corvantapick.exe"), str(styles), "9"],
                                wine_env, ROOT, "corvantapick.exe", timeout=600)
            ratio = pick["choice_ms"] / pick["decoder_ms"]
            table.section(f"Corvanta: a choice of style until its picture is painted, {title}")
            table.row("imaging component alone: 4000 x 3000 file decoded to the box", f"{pick['decoder_ms']:.1f} ms",
                      "baseline")
            table.row("4000 x 3000 file, 9 runs each in turn", f"{pick['choice_ms']:.1f} ms = {ratio:.2f} x",
                      f"<= {WINDOWS_PICTURE_GOAL:g} x", ratio <= WINDOWS_PICTURE_GOAL)

            log(f"{title}: Corvanta's peak memory over the choice of a 12000 x 9000 style")
            peak = statistics.median(
                run_to_files([loader, str(windows / "bench" / "windows" / "corvantapeak.exe"), str(large)],
                             wine_env, ROOT, "corvantapeak.exe", timeout=600)["peak_mb"] for _ in range(3))
            ratio = peak / linux_peak
            table.row("12000 x 9000 file: peak memory over the choice against the Linux build's "
                      f"({linux_peak:.1f} MB), 3 runs each",
                      f"{peak:.1f} MB = {ratio:.2f} x", f"<= {WINDOWS_PEAK_GOAL:g} x", ratio <= WINDOWS_PEAK_GOAL)
        finally:
            subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=wine_env)
            server.wait()


def conclude(table, loop=None):
    """Prints the table, Quorrel's inner loop when measured, and the verdict."""
    print()
    table.print()
    print()
    if loop:
        print("Quorrel's counted wait, the inner loop as compiled:")
        for instruction in loop:
            print(f"    {instruction}")
        print()
    if not table.missed:
        print("All goals met.")
    else:
        print(f"{len(table.missed)} goal(s) missed, and why:")
        # The figures that one cause keeps from their goals, under that cause once.
        reasons = {}
        for figure, why in table.missed:
            reasons.setdefault(why, []).append(figure)
        for why, figures in reasons.items():
            for figure in figures:
                print(f"  - {figure}")
            print(textwrap.fill(why, width=110, initial_indent="      ", subsequent_indent="      "))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("--rounds", type=int, default=7, help="start-up runs of each program (default 7)")
    parser.add_argument("--web", type=Path, help="the web build's pages, measured in the browsers")
    parser.add_argument("--web-only", action="store_true", help="measure the web pages alone")
    arguments = parser.parse_args()
    build = arguments.build.resolve()

    if arguments.web_only:
        if not arguments.web:
            sys.exit("bench: --web-only needs --web")
        table = Table()
        measure_web(table, arguments.web.resolve(), arguments.rounds)
        return conclude(table)

    for tool in ["Xvfb", "objdump"]:
        if not shutil.which(tool):
            sys.exit(f"bench: {tool} is missing; bench/run installs it")

    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        server, display = start_x(work)
        try:
            env = dict(os.environ, XDG_RUNTIME_DIR=str(runtime))
            env.pop("QT_LOGGING_RULES", None)
            x_env = dict(env, DISPLAY=display, QT_QPA_PLATFORM="xcb")
            offscreen = dict(env, QT_QPA_PLATFORM="offscreen")

            table = Table()
            measure_start_up(table, build, x_env, arguments.rounds)
            log(f"Pippolo's window at rest, 3 runs of {REST_SECONDS} s")
            rests = [watch(build, x_env, "pippolo", rest=REST_SECONDS)["rest_cpu_percent"] for _ in range(3)]
            loop = measure_bounce(table, build, env, display)
            measure_paint(table, build, offscreen)
            measure_picture(table, build, offscreen)
            measure_pippolo(table, build, offscreen, rests)
            measure_windows(table, build, dict(env, DISPLAY=display), work, arguments.rounds)
            if arguments.web:
                measure_web(table, arguments.web.resolve(), arguments.rounds)
        finally:
            server.terminate()
            server.wait()

    return conclude(table, loop)


if __name__ == "__main__":
    sys.exit(main())
