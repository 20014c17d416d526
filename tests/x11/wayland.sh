# Each program started on a Wayland session, as Qt's native Wayland client:
# under a compositor without a screen (weston's headless backend, drawing in
# memory so that it can take screenshots), each window is mapped and drawn,
# as large as its client area at least, and its Load event runs. Where the
# window lies is the compositor's choice, as on every Wayland desktop.
# Usage: wayland.sh <program> <client width>x<client height> [...]
source "$(dirname "$0")/lib.sh"

command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
command -v weston-screenshooter >/dev/null || { echo "SKIP: weston-screenshooter is not installed"; exit 77; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
compgen -G "$plugins/platforms/libqwayland*.so" >/dev/null ||
    { echo "SKIP: Qt's Wayland platform plugin (qt6-wayland) is not installed"; exit 77; }

export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=forms-test
unset DISPLAY
# A plain desktop: no panel, whose clock would change the screenshots.
cat >"$WORK/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff3a6ea5
locking=false
INI
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket="$WAYLAND_DISPLAY" \
    --config="$WORK/weston.ini" --debug >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
trap 'kill $WESTON_PID 2>/dev/null || true; wait $WESTON_PID 2>/dev/null || true; cleanup' EXIT
listening() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }
wait_until 20 listening || fail "weston did not start: $(cat "$WORK/weston.log")"

# A screenshot of the whole output, into the given file.
shoot() {
    local before
    before=$(ls "$WORK"/shots)
    (cd "$WORK/shots" && timeout 20 weston-screenshooter) || return 1
    local taken
    taken=$(ls "$WORK"/shots | grep -vxF -f <(printf '%s\n' "$before" | grep .) | head -n 1) || return 1
    [ -n "$taken" ] && mv "$WORK/shots/$taken" "$1"
}
mkdir "$WORK/shots"
# The desktop once its shell has painted the background.
settled() {
    shoot "$WORK/empty.png" &&
        [ "$(convert "$WORK/empty.png" -format '%[pixel:p{10,10}]' info:)" = "srgb(58,110,165)" ]
}
wait_until 20 settled || fail "no screenshot of the empty desktop: $(tail -n 5 "$WORK/weston.log")"

while [ $# -gt 0 ]; do
    program=$1 client=$2
    shift 2
    name=$(basename "$program")
    QT_QPA_PLATFORM=wayland QT_LOGGING_RULES="forms.*=true" "$program" >"$WORK/trace.log" 2>&1 &
    PROGRAM_PID=$!
    loaded() { grep -q "forms.event: Form1 Load" "$WORK/trace.log"; }
    wait_until 30 loaded || fail "$name did not start on Wayland"

    # The window is what the screenshot adds to the empty desktop.
    width=${client%x*} height=${client#*x}
    drawn() {
        shoot "$WORK/shot.png" || return 1
        local box
        box=$(convert "$WORK/empty.png" "$WORK/shot.png" -compose difference -composite -threshold 0 -trim \
              -format '%w %h' info: 2>/dev/null) || return 1
        read -r shown_width shown_height <<<"$box"
        [ "${shown_width:-0}" -ge "$width" ] && [ "${shown_height:-0}" -ge "$height" ]
    }
    wait_until 30 drawn || fail "$name's window is not drawn on Wayland: ${shown_width:-?} x ${shown_height:-?}, not $client"
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$name ended"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
    gone() { shoot "$WORK/after.png" && [ "$(compare -metric AE "$WORK/empty.png" "$WORK/after.png" null: 2>&1)" = 0 ]; }
    wait_until 20 gone || fail "$name's window stayed after it ended"
    echo "wayland: $name's window drawn, ${shown_width} x ${shown_height}"
done
echo "wayland: all checks passed"
