# Helpers for tests that run a program in a real X server and click it with
# real mouse events. Sourced by each test script.
set -euo pipefail

WORK=$(mktemp -d)
PROGRAM_PID=
XVFB_PID=

# Waits for each process to end: an X server still shutting down removes its
# socket late, and would take it from the next test's server on that display.
cleanup() {
    local pid
    for pid in $PROGRAM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$WORK/trace.log" "$WORK/stderr.log" "$WORK/xvfb.log"; do
        if [ -s "$log" ]; then
            echo "--- last lines of $(basename "$log"):" >&2
            tail -n 20 "$log" >&2
        fi
    done
    exit 1
}

# Polls a command until it succeeds, for at most the given seconds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# The C library knows only the locales made on the machine, and the
# compatibility layer takes a Windows program's language from the C library's
# locale (Qt reads LANG itself): makes the locales given (zh_CN, en_US) from
# the system's locale sources in $WORK/locales, for LOCPATH to point at.
make_locales() {
    mkdir -p "$WORK/locales"
    local locale
    for locale in "$@"; do
        localedef -i "$locale" -f UTF-8 "$WORK/locales/$locale.UTF-8" >"$WORK/localedef.log" 2>&1 ||
            fail "could not make the locale $locale.UTF-8: $(cat "$WORK/localedef.log")"
    done
}

# Starts an X server of our own on a free display.
start_x() {
    # -noreset: by default the server resets whenever its last client leaves,
    # and refuses the connections that come in meanwhile.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    display_known() { [ -s "$WORK/display" ]; }
    wait_until 20 display_known || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
}

# What runs the programs, when they need more than the shell: the caller's
# LAUNCHER, such as the Windows programs' compatibility layer.
read -r -a LAUNCHER <<<"${LAUNCHER:-}"

# Launches a program with its trace on, its output going to $WORK/trace.log.
launch() {
    QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="forms.*=true" "${LAUNCHER[@]}" "$@" >"$WORK/trace.log" 2>&1 &
    PROGRAM_PID=$!
}

window_shown() {
    WINDOW=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

# Waits for the program's window and sets WINDOW to its id; a sanitizer build
# beside the rest of a parallel suite can take tens of seconds to show it.
wait_window() {
    wait_until 60 window_shown "$1" || fail "no window titled $1"
}

# A click with real mouse events at a point of the window's client area.
click() {
    # No --sync: it waits for the pointer to move, forever when it is already there.
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
}

trace_count() {
    grep -c -F -- "$1" "$WORK/trace.log" || true
}

has_lines() {
    [ "$(trace_count "$1")" -ge "$2" ]
}

# Waits until the trace holds at least the given number of lines containing the text.
wait_lines() {
    wait_until 20 has_lines "$1" "$2" || fail "expected $2 trace lines with '$1', saw $(trace_count "$1")"
}

# The last value traced for a property, as in "set Image1.Left 1130.5926".
last_value() {
    grep -F -- "$1 " "$WORK/trace.log" | tail -n 1 | awk '{print $NF}'
}

screenshot() {
    import -window "$WINDOW" "$WORK/$1.png" 2>/dev/null
}

# Takes screenshots until one satisfies a check, which gets the screenshot's name.
wait_screen() {
    local name=$1
    shift
    shot_and_check() { screenshot "$name" && "$@" "$name"; }
    wait_until 10 shot_and_check "$@"
}

# The colour of a pixel of a screenshot as "r g b".
pixel() {
    convert "$WORK/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)] %[fx:int(255*p{'"$2,$3"'}.g)] %[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# True when a pixel is near white (every channel at least 235).
is_white() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    [ "$r" -ge 235 ] && [ "$g" -ge 235 ] && [ "$b" -ge 235 ]
}
