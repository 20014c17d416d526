# The runtime's own texts as their user sees them, under a Chinese and an
# English user locale: Velmora's hints, shown by resting the pointer on its
# buttons, and Corvanta's report box, raised by choosing a jacket where its
# picture is missing. Each is read from a screenshot (inkcheck.py): both
# glyphs of a hint are drawn, neither as the empty box of a glyph that its
# face lacks, and none of its text is cut off; the report's text lies within
# its control's rectangle, which the accessibility probe reads, smoothed,
# dark and whole, the underscore of the file name included.
# Run by run.sh, which sets LAUNCHER to the compatibility layer.
# Usage: drawntext.sh <velmora.exe> <corvanta.exe> <accessibilityprobe.exe>
source "$(dirname "$0")/../x11/lib.sh"
velmora=$1
corvanta=$2
probe=$3
check=$(cd "$(dirname "$0")" && pwd)/inkcheck.py

for file in "$corvanta" "$probe"; do
    [ -f "$file" ] || { echo "SKIP: $file is not built"; exit 77; }
done
corvanta=$(realpath "$corvanta")
probe=$(realpath "$probe")

# The compatibility layer takes a program's language from the C library's locale.
make_locales zh_CN en_US
export LOCPATH=$WORK/locales

start_x
mkdir "$WORK/empty"
cd "$WORK/empty"

start() {
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$1" QT_QPA_PLATFORM=xcb "${LAUNCHER[@]}" "$2" \
        2>"$WORK/stderr.log" &
    PROGRAM_PID=$!
}

ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }

# Another shown window of the program than its own: a hint.
other_window() {
    local id
    for id in $(xdotool search --onlyvisible --class "$1" 2>/dev/null); do
        [ "$id" != "$MAIN_WINDOW" ] && OTHER_WINDOW=$id && return 0
    done
    return 1
}
no_other_window() { ! other_window "$1"; }

report_shown() {
    REPORT=$(xdotool search --onlyvisible --name '^Corvanta$' 2>/dev/null | head -n 1)
    [ -n "$REPORT" ]
}

# Screenshots a window until it is painted: within its border, something is
# drawn darker than the light grey of a frame.
painted() {
    import -window "$1" "$2" 2>/dev/null &&
        [ "$(convert "$2" -shave 1x1 -colorspace Gray -format '%[fx:int(255*minima)]' info:)" -lt 160 ]
}

# Rests the pointer on a point of the window, from away from the buttons,
# until a hint shows, and screenshots it once it is painted. A hint that the
# layer hides before painting it is asked for again.
hover() {
    xdotool mousemove --window "$MAIN_WINDOW" 300 400
    wait_until 20 no_other_window velmora || return 1
    xdotool mousemove --window "$MAIN_WINDOW" "$1" "$2" mousemove_relative 1 1
    wait_until 20 other_window velmora && wait_until 5 painted "$OTHER_WINDOW" "$3"
}
hint_at() {
    wait_until 60 hover "$@" || fail "no hint painted at $1,$2 under LANG=$lang"
}

while IFS='|' read -r lang heading; do
    # Velmora's first two buttons, which enlarge and shrink the cartoon.
    start "$lang" "$velmora"
    wait_window Velmora
    MAIN_WINDOW=$WINDOW
    hint_at 56 36 "$WORK/enlarge.png"
    hint_at 200 36 "$WORK/shrink.png"
    for pair in "enlarge shrink" "shrink enlarge"; do
        read -r one other <<<"$pair"
        result=$(python3 "$check" hint "$WORK/$one.png" "$WORK/$other.png") ||
            fail "under LANG=$lang, $one's hint: $result"
    done
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=

    # Corvanta's jacket list, then its first style, whose picture is missing here.
    start "$lang" "$corvanta"
    wait_window Brisvane
    MAIN_WINDOW=$WINDOW
    click 119 75
    click 60 93
    wait_until 60 report_shown || fail "no report box under LANG=$lang"
    timeout 60 "${LAUNCHER[@]}" "$probe" Corvanta >"$WORK/box.txt" 2>&1 ||
        fail "the probe failed: $(cat "$WORK/box.txt")"
    # The text's rectangle on the screen, made relative to the box's client
    # area, which is the window that the screenshot takes.
    text=$(awk -F '\t' -v heading="$heading" '$1 == "child" && index($8, heading) == 1 { print $6 }' "$WORK/box.txt")
    [ -n "$text" ] || fail "under LANG=$lang the probe finds no text '$heading' in: $(cat "$WORK/box.txt")"
    IFS=, read -r left top width height <<<"$text"
    geometry=$(xdotool getwindowgeometry --shell "$REPORT")
    x=$(sed -n 's/^X=//p' <<<"$geometry")
    y=$(sed -n 's/^Y=//p' <<<"$geometry")
    wait_until 10 painted "$REPORT" "$WORK/report.png" || fail "the report box is not painted under LANG=$lang"
    result=$(python3 "$check" text "$WORK/report.png" "$((left - x)),$((top - y)),$width,$height") ||
        fail "under LANG=$lang, the report: $result"
    xdotool windowfocus --sync "$REPORT" key Return
    wait_until 20 ended || fail "Corvanta did not end after its report under LANG=$lang"
    PROGRAM_PID=
done <<'CASES'
zh_CN.UTF-8|运行时错误 53：
en_US.UTF-8|Run-time error 53:
CASES

echo "drawntext: all checks passed"
