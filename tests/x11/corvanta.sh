# Corvanta in a real X server: styles chosen with real mouse and keyboard events
# load their pictures from the current directory and the button gives the
# verdict; started where the pictures are missing, a choice ends in the report.
source "$(dirname "$0")/lib.sh"
corvanta=$1
styles=$2

start_x

mkdir "$WORK/styles" "$WORK/empty"
cp "$styles"/*.jpg "$WORK/styles/"
cd "$WORK/styles"
launch "$corvanta"
wait_window Brisvane

read -r width height < <(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
[ "$width" = 497 ] && [ "$height" = 405 ] || fail "client area is ${width}x${height}, not 497x405"

# The framed boxes and the white title label over the bracelet.
framed() { is_white "$1" 240 22 && [ "$(pixel "$1" 172 120)" = "0 0 0" ]; }
wait_screen before framed || fail "the three framed pictures and the title do not show"

# Jacket by mouse: open the list with its arrow, click the second item.
click 119 75
click 60 110
wait_lines 'set Image1.Picture "jacket_2.jpg"' 1
has_lines 'get Combo1.Text "款式二"' 1 || fail "the jacket list did not give its chosen item"

# Trousers by keyboard: in the text field, each Down chooses the next item.
click 220 75
xdotool key Down Down
wait_lines 'set Image2.Picture "trousers_2.jpg"' 1
# The trousers handler reads its text a second time for the second comparison.
has_lines 'get Combo2.Text "款式二"' 2 || fail "Combo2.Text was not read twice"

# Shoes: the list opened by mouse, the item chosen with the keyboard; Down then
# Up lands on the first item whether the open list starts on it or on none.
click 460 75
xdotool key Down Up Return
wait_lines 'set Image3.Picture "shoes_1.jpg"' 1

# 300 + 140 + 380 is over the budget.
click 240 296
wait_lines 'set Text1.Text "透支了！"' 1

# Each framed box now shows its style's picture instead of the category word.
differs() {
    local box=$1 shot=$2 difference
    convert "$WORK/before.png" -crop "$box" +repage "$WORK/box_before.png"
    convert "$WORK/$shot.png" -crop "$box" +repage "$WORK/box_after.png"
    difference=$(compare -metric AE -fuzz 10% "$WORK/box_before.png" "$WORK/box_after.png" null: 2>&1 || true)
    [ "${difference%%.*}" -gt 2000 ]
}
all_changed() { differs 135x135+9+121 "$1" && differs 135x135+173+121 "$1" && differs 135x135+353+121 "$1"; }
wait_screen chosen all_changed || fail "the chosen pictures do not show in their boxes"

kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=

# Started in an empty folder: choosing a jacket ends the program with the report.
cd "$WORK/empty"
QT_QPA_PLATFORM=xcb "${LAUNCHER[@]}" "$corvanta" 2>"$WORK/stderr.log" &
PROGRAM_PID=$!
wait_window Brisvane
click 119 75
click 60 93
# The report box, titled with the program's name and what it reports.
wait_window "Corvanta.*"
xdotool windowfocus --sync "$WINDOW" key Return
ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }
wait_until 20 ended || fail "the program did not end after the report was dismissed"
status=0
wait "$PROGRAM_PID" || status=$?
PROGRAM_PID=
[ "$status" = 1 ] || fail "exit status $status, not 1"
reports=$(grep -c "run-time error" "$WORK/stderr.log" || true)
[ "$reports" = 1 ] || fail "$reports report lines on standard error"
grep -qx "Corvanta: run-time error 53: File not found: jacket_1.jpg" "$WORK/stderr.log" ||
    fail "the report line is: $(grep "run-time error" "$WORK/stderr.log")"

echo "corvanta: all checks passed"
