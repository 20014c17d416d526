# A run-time error reported in the language of the locale the program starts
# in: Corvanta, started where its style pictures are missing, ends through a
# report box titled with its name, whose text is Chinese under a Chinese locale
# and English under an English one: the boxes look alike under both English
# locales and differ under the Chinese one. The line on standard error is
# English under all, for scripts.
#
# A Windows program under the compatibility layer (started through LAUNCHER)
# is given the accessibility probe as a second argument, which reads the box's
# text as a screen reader does: there the screenshots differ by the system's
# fonts alone, which follow the locale too, and tell nothing of the language.
# Usage: locale.sh <corvanta> [accessibilityprobe.exe]
source "$(dirname "$0")/lib.sh"
corvanta=$1
probe=${2:-}

[ -z "$probe" ] || [ -f "$probe" ] || { echo "SKIP: $probe is not built"; exit 77; }

# The two locales the program starts in.
make_locales zh_CN en_US
export LOCPATH=$WORK/locales

start_x
mkdir "$WORK/empty"
cd "$WORK/empty"

# Finds the visible window of exactly this title and sets WINDOW to it.
titled() {
    local window
    for window in $(xdotool search --onlyvisible --name Corvanta 2>/dev/null); do
        if [ "$(xdotool getwindowname "$window")" = "$1" ]; then
            WINDOW=$window
            return 0
        fi
    done
    return 1
}

ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }

while IFS='|' read -r lang title heading message; do
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" QT_QPA_PLATFORM=xcb "${LAUNCHER[@]}" "$corvanta" \
        2>"$WORK/stderr.log" &
    PROGRAM_PID=$!
    wait_window Brisvane
    # The jacket list's arrow, then its first style, whose picture is missing here.
    click 119 75
    click 60 93
    wait_until 20 titled "$title" || fail "no report box titled '$title' under LANG=$lang"
    import -window "$WINDOW" "$WORK/box-$lang.png" 2>/dev/null || fail "no screenshot of the report box"
    if [ -n "$probe" ]; then
        timeout 60 "${LAUNCHER[@]}" "$probe" "$title" >"$WORK/box.txt" 2>&1 ||
            fail "the probe failed: $(cat "$WORK/box.txt")"
        { grep -qF "$heading" "$WORK/box.txt" && grep -qF "$message" "$WORK/box.txt"; } ||
            fail "under LANG=$lang the report box does not read '$heading' '$message' but: $(cat "$WORK/box.txt")"
    fi
    xdotool windowfocus --sync "$WINDOW" key Return
    wait_until 20 ended || fail "the program did not end after the report under LANG=$lang"
    PROGRAM_PID=
    grep -qx "Corvanta: run-time error 53: File not found: jacket_1.jpg" "$WORK/stderr.log" ||
        fail "under LANG=$lang the report line is: $(grep "run-time error" "$WORK/stderr.log")"
done <<'CASES'
zh_CN.UTF-8|Corvanta|运行时错误 53：|找不到文件：jacket_1.jpg
en_US.UTF-8|Corvanta|Run-time error 53:|File not found: jacket_1.jpg
C.UTF-8|Corvanta|Run-time error 53:|File not found: jacket_1.jpg
CASES

differing() { compare -metric AE "$WORK/box-$1.png" "$WORK/box-$2.png" null: 2>&1 || true; }
[ "$(differing en_US.UTF-8 C.UTF-8)" = 0 ] || fail "the English report boxes differ"
[ "$(differing zh_CN.UTF-8 en_US.UTF-8)" != 0 ] || fail "the Chinese report box is not translated"

echo "locale: all checks passed"
