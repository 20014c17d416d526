# Velmora in a real X server: its buttons clicked with real mouse events change
# the picture, as the trace and the screen show.
source "$(dirname "$0")/lib.sh"
velmora=$1

start_x
launch "$velmora"
wait_window Velmora

read -r width height < <(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
[ "$width" = 559 ] && [ "$height" = 413 ] || fail "client area is ${width}x${height}, not 559x413"

# Image1 covers (176, 120) to (370, 274); enlarged once it reaches (467, 351).
stored() { is_white "$1" 180 125 && ! is_white "$1" 440 330; }
wait_screen stored stored || fail "the picture does not show in its stored box on the wallpaper"

click 56 36 # Command1, enlarge
wait_lines "set Image1.Width" 1
has_lines "set Image1.Height 3465" 1 || fail "enlarge did not store Height 3465"
awk -v w="$(last_value "set Image1.Width")" 'BEGIN { d = w * 2.8369136 - 4365; exit !(d < 0.01 && d > -0.01) }' ||
    fail "enlarge stored Width $(last_value "set Image1.Width"), not 4365 twips"
enlarged() { is_white "$1" 440 330; }
wait_screen enlarged enlarged || fail "the enlarged picture does not reach (440, 330)"

click 200 36 # Command2, shrink back
wait_lines "set Image1.Width" 2
has_lines "set Image1.Height 2310" 1 || fail "shrink did not bring Height back to 2310"
shrunk() { ! is_white "$1" 440 330; }
wait_screen shrunk shrunk || fail "the shrunk picture still covers (440, 330)"

left=$(grep -c "set Image1.Left" "$WORK/trace.log" || true)
click 488 36 # Command4, right
wait_lines "set Image1.Left" $((left + 1))
# A step is 200 horizontal units, whatever float the stored 2640 twips became.
moved_by() {
    awk -v from="$(last_value "get Image1.Left")" -v to="$(last_value "set Image1.Left")" -v step="$1" \
        'BEGIN { d = to - from - step; exit !(d < 0.001 && d > -0.001) }'
}
moved_by 200 || fail "moving right went from $(last_value "get Image1.Left") to $(last_value "set Image1.Left")"
# 200 units are 567 twips, 38 pixels: the left edge moves from 176 to 214.
moved() { ! is_white "$1" 180 125 && is_white "$1" 218 125; }
wait_screen moved moved || fail "the picture did not move 38 pixels to the right"

click 344 36 # Command3, left
click 344 36
wait_lines "set Image1.Left" $((left + 3))
moved_by -200 || fail "moving left went from $(last_value "get Image1.Left") to $(last_value "set Image1.Left")"
has_lines "set Image1.Top" 1 && fail "a button set Top"

echo "velmora: all checks passed"
