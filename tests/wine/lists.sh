# Corvanta's three lists as its user sees them, read by editprobe.exe: each
# shows its text from its first character, selected whole while it has the
# focus and not at all otherwise, at the start and as Tab moves the focus
# through them and on.
# Run by run.sh, which sets LAUNCHER to the compatibility layer.
# Usage: lists.sh <corvanta.exe> <editprobe.exe> <styles folder>
source "$(dirname "$0")/../x11/lib.sh"
program=$1
probe=$2
styles=$3

[ -f "$probe" ] || { echo "SKIP: $probe is not built"; exit 77; }
# The program starts in its styles' folder.
probe=$(realpath "$probe")

# The lists' fields, left to right, as "text|selection start|end|scroll|focus".
read_lists() {
    timeout 60 "${LAUNCHER[@]}" "$probe" Brisvane >"$WORK/probe.txt" 2>"$WORK/probe.log" || return 1
    awk -F '\t' -v OFS='|' '$7 ~ /款/ { split($2, p, ","); print p[1], $7, $3, $4, $5, $6 }' "$WORK/probe.txt" |
        sort -n -t '|' -k 1 | cut -d '|' -f 2-
}

# Polls until the lists read as given, one line a list.
expect_lists() {
    local expected=$1 what=$2
    matches() { [ "$(read_lists)" = "$expected" ]; }
    wait_until 20 matches || fail "$what: expected
$expected
read
$(read_lists || cat "$WORK/probe.log")"
}

cd "$styles"
start_x
launch "$program"
wait_window Brisvane
xdotool windowfocus --sync "$WINDOW"

expect_lists '上衣(二款）|0|0|0|0
裤子（三款）|0|0|0|0
鞋子（四款）|0|6|0|1' "at the start"
xdotool key Tab
expect_lists '上衣(二款）|0|6|0|1
裤子（三款）|0|0|0|0
鞋子（四款）|0|0|0|0' "after one Tab"
xdotool key Tab
expect_lists '上衣(二款）|0|0|0|0
裤子（三款）|0|6|0|1
鞋子（四款）|0|0|0|0' "after two Tabs"
xdotool key Tab
expect_lists '上衣(二款）|0|0|0|0
裤子（三款）|0|0|0|0
鞋子（四款）|0|0|0|0' "once the focus has left the lists"

echo "lists: all checks passed"
