# A run-time error reported in the language of the locale the program starts
# in: Corvanta, started where its style pictures are missing, ends through a
# report box titled with its name, whose text is Chinese under a Chinese locale
# and English under an English one: the boxes look alike under both English
# locales and differ under the Chinese one. The line on standard error is
# English under all, for scripts.
source "$(dirname "$0")/lib.sh"
corvanta=$1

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

while IFS='|' read -r lang title; do
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" QT_QPA_PLATFORM=xcb "$corvanta" 2>"$WORK/stderr.log" &
    PROGRAM_PID=$!
    wait_window Brisvane
    # The jacket list's arrow, then its first style, whose picture is missing here.
    click 119 75
    click 60 93
    wait_until 20 titled "$title" || fail "no report box titled '$title' under LANG=$lang"
    import -window "$WINDOW" "$WORK/box-$lang.png" 2>/dev/null || fail "no screenshot of the report box"
    xdotool windowfocus --sync "$WINDOW" key Return
    wait_until 20 ended || fail "the program did not end after the report under LANG=$lang"
    PROGRAM_PID=
    grep -qx "Corvanta: run-time error 53: File not found: jacket_1.jpg" "$WORK/stderr.log" ||
        fail "under LANG=$lang the report line is: $(grep "run-time error" "$WORK/stderr.log")"
done <<'CASES'
zh_CN.UTF-8|Corvanta
en_US.UTF-8|Corvanta
C.UTF-8|Corvanta
CASES

differing() { compare -metric AE "$WORK/box-$1.png" "$WORK/box-$2.png" null: 2>&1 || true; }
[ "$(differing en_US.UTF-8 C.UTF-8)" = 0 ] || fail "the English report boxes differ"
[ "$(differing zh_CN.UTF-8 en_US.UTF-8)" != 0 ] || fail "the Chinese report box is not translated"

echo "locale: all checks passed"
