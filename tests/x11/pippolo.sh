# Pippolo in a real X server: the arrows, clicked with real mouse events, steer
# the figure one step a tick, as the trace shows.
source "$(dirname "$0")/lib.sh"
pippolo=$1

start_x
launch "$pippolo"
wait_window Pippolo

read -r width height < <(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
[ "$width" = 549 ] && [ "$height" = 462 ] || fail "client area is ${width}x${height}, not 549x462"

# The figure covers (32, 48) to (209, 225) on a white ground; its red cap at (112, 92).
figure_shown() { ! is_white "$1" 112 92 && is_white "$1" 500 40 && is_white "$1" 30 300; }
wait_screen start figure_shown || fail "the figure does not show in its place on a white window"

# At rest every tick stores the unchanged position.
wait_lines "set Image1.Left 480" 3
has_lines "set Image1.Top 720" 3 || fail "at rest a tick did not store Top 720"

# The values that one property was set to since the last press of a button.
sets_since() {
    awk -v click="forms.event: $1 Click" -v set="set Image1.$2 " '
        index($0, click) { n = 0; delete v }
        index($0, set) { v[++n] = $NF }
        END { for (i = 1; i <= n; ++i) print v[i] }' "$WORK/trace.log"
}

sets_at_least() { [ "$(sets_since "$1" "$2" | wc -l)" -ge "$3" ]; }

# Consecutive values, each differing from the one before by the given step.
steps_by() {
    awk -v step="$1" 'NR > 1 && $1 - last != step { exit 1 } { last = $1 }'
}

click 344 332 # Command4, right
wait_until 20 sets_at_least Command4 Left 5 || fail "no ticks after the right arrow"
lefts=$(sets_since Command4 Left)
[ "$(head -n 1 <<<"$lefts")" = 530 ] || fail "the first tick steered right stored Left $(head -n 1 <<<"$lefts"), not 530"
steps_by 50 <<<"$lefts" || fail "steered right, Left did not grow by 50 a tick: $(echo $lefts)"
[ -z "$(sets_since Command4 Top | grep -v -x 720)" ] || fail "steered right, Top left 720"

click 280 276 # Command1, up
wait_until 20 sets_at_least Command1 Top 5 || fail "no ticks after the up arrow"
tops=$(sets_since Command1 Top)
[ "$(head -n 1 <<<"$tops")" = 670 ] || fail "the first tick steered up stored Top $(head -n 1 <<<"$tops"), not 670"
steps_by -50 <<<"$tops" || fail "steered up, Top did not fall by 50 a tick: $(echo $tops)"
# Left stays at what the last tick before the press stored.
reached=$(awk '/forms.event: Command1 Click/ { print last; exit } /set Image1.Left / { last = $NF }' "$WORK/trace.log")
held=$(sets_since Command1 Left | sort -u)
[ "$held" = "$reached" ] || fail "steered up, Left did not stay at $reached: $(echo $held)"

echo "pippolo: all checks passed"
