# Quorrel in a real X server: a click away from the globe runs one whole bounce,
# which the trace shows step by step and which leaves the globe resting on the
# floor; a click on the globe starts nothing; a click and a close request made
# during a bounce wait for its end; a double-click runs one bounce.
source "$(dirname "$0")/lib.sh"
quorrel=$1

# The Top writes of one bounce at the design size, whose floor is 4260.
BOUNCE=45481

# Asks a window to close, as a window manager's close button does: connects to
# the X server at once, then sends the request on each line it reads and
# answers "sent" once the server has it.
CLOSE_REQUESTER='
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

display = x11.XOpenDisplay(None)
window = int(sys.argv[1])
event = ClientMessage(type=33, display=display, window=window, format=32,
                      message_type=x11.XInternAtom(display, b"WM_PROTOCOLS", 0))
event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
print("ready", flush=True)
for line in sys.stdin:
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XSync(display, 0)
    print("sent", flush=True)
'

tops() {
    grep -F "set Image1.Top " "$WORK/trace.log" | awk '{print $NF}'
}

# How many Top writes the trace held when each Click of the given control was raised.
writes_at_clicks() {
    awk -v click="forms.event: $1 Click" '/set Image1.Top / { n++ } $0 == click { print n + 0 }' "$WORK/trace.log" | xargs
}

# True when the screenshot differs from the one before the first click only
# where the globe rests: within (64, 284) to (95, 315), and by a whole ball.
globe_rests() {
    local changed w h x y
    changed=$(convert "$WORK/before.png" "$WORK/$1.png" -compose difference -composite -fuzz 2% -trim \
        -format '%w %h %X %Y' info:)
    read -r w h x y <<<"${changed//+/}"
    [ "$w" -ge 24 ] && [ "$h" -ge 24 ] && [ "$x" -ge 64 ] && [ "$y" -ge 284 ] &&
        [ $((x + w)) -le 96 ] && [ $((y + h)) -le 316 ]
}

photo_shown() {
    local r g b
    read -r r g b <<<"$(pixel "$1" 80 300)"
    [ "$g" -gt $((r + 30)) ] && [ "$g" -gt $((b + 30)) ] # the lawn where the globe will land
}

start_x
launch "$quorrel"
wait_window Quorrel

read -r width height < <(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}')
[ "$width" = 404 ] && [ "$height" = 357 ] || fail "client area is ${width}x${height}, not 404x357"
has_lines "get Form1.Height 5760" 1 || fail "Load did not read the outer height 5760"
wait_screen before photo_shown || fail "the photograph does not show"
has_lines "set Image1.Top" 1 && fail "the globe moved before any click"

# A second click while the first bounce runs waits for its end. It lands away
# from the first, or the two would make a double-click.
click 300 60
wait_lines "set Image1.Top" 1
click 340 60
during=$(trace_count "set Image1.Top")
[ "$during" -lt $BOUNCE ] || fail "the first bounce had ended before the second click"
wait_lines "set Image1.Top" $((2 * BOUNCE))
[ "$(writes_at_clicks Form1)" = "0 $BOUNCE" ] ||
    fail "the Clicks of Form1 came after $(writes_at_clicks Form1) writes, not after 0 and $BOUNCE"

first=$(tops | sed -n "1,${BOUNCE}p")
[ "$(head -n 1 <<<"$first")" = 0 ] || fail "the bounce started at $(head -n 1 <<<"$first"), not 0"
[ "$(tail -n 1 <<<"$first")" = 4260 ] || fail "the bounce ended at $(tail -n 1 <<<"$first"), not 4260"
jumps=$(awk 'NR > 1 && ($1 - last > 1 || last - $1 > 1) { n++ } { last = $1 } END { print n + 0 }' <<<"$first")
[ "$jumps" = 0 ] || fail "the globe jumped by more than a twip $jumps times"
# Each turn is written twice in a row: the floor, then a peak 400 twips lower each time.
turns=$(awk 'NR > 1 && $1 == last { print $1 } { last = $1 }' <<<"$first" | xargs)
expected=$(for peak in $(seq 400 400 4000); do echo 4260 "$peak"; done | xargs)
[ "$turns" = "$expected" ] || fail "the bounce turned at $turns"
[ "$(tops | sed -n "$((BOUNCE + 1))p")" = 0 ] || fail "the second bounce did not start again from 0"
[ "$(last_value "set Image1.Top")" = 4260 ] || fail "the second bounce did not end on the floor"

wait_screen after globe_rests || fail "the globe does not rest on the floor at (64, 284)"

# The resting globe itself: a Click of Image1, which has no handler.
click 80 300
wait_lines "forms.event: Image1 Click" 1

# A double-click runs one bounce: its second press raises DblClick, which has
# no handler, and not a second Click.
xdotool mousemove --window "$WINDOW" 300 60 click --repeat 2 --delay 60 1
wait_lines "forms.event: Form1 DblClick" 1
[ "$(trace_count "set Image1.Top")" = $((3 * BOUNCE)) ] ||
    fail "the double-click ran to $(trace_count "set Image1.Top") writes, not one bounce more"

# A close request during a bounce waits for its end; then the program ends.
coproc CLOSER { python3 -c "$CLOSE_REQUESTER" "$WINDOW"; }
read -r -t 20 answer <&"${CLOSER[0]}" && [ "$answer" = ready ] || fail "cannot send a close request"
click 300 60
wait_lines "set Image1.Top" $((3 * BOUNCE + 1))
echo close >&"${CLOSER[1]}"
read -r -t 20 answer <&"${CLOSER[0]}" || fail "the close request was not sent"
during=$(trace_count "set Image1.Top")
[ "$during" -lt $((4 * BOUNCE)) ] || fail "the last bounce had ended before the close request"
program_ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }
wait_until 20 program_ended || fail "the program did not end after the close request"
status=0
wait "$PROGRAM_PID" || status=$?
PROGRAM_PID=
[ "$status" = 0 ] || fail "the program ended with status $status"
[ "$(trace_count "set Image1.Top")" = $((4 * BOUNCE)) ] ||
    fail "the program ended after $(trace_count "set Image1.Top") writes, not at the end of the last bounce"
[ "$(writes_at_clicks Form1)" = "0 $BOUNCE $((2 * BOUNCE)) $((3 * BOUNCE))" ] ||
    fail "the Clicks of Form1 came after $(writes_at_clicks Form1) writes"
[ "$(writes_at_clicks Image1)" = $((2 * BOUNCE)) ] || fail "a click on the globe moved it"
[ "$(last_value "set Image1.Top")" = 4260 ] || fail "the last bounce did not end on the floor"

echo "quorrel: all checks passed"
