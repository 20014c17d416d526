# High DPI: each program at a scale factor of 2 opens a window of exactly
# twice its size in device pixels, and looks like its window at 1 enlarged
# twice, only sharper: within a small difference, with no control displaced.
source "$(dirname "$0")/lib.sh"
styles=$1
shift

start_x
# Corvanta's window shows no style picture until one is chosen, but starts where they are.
cd "$styles"

# A screenshot of a painted window that no longer changes: the same as the
# one before, and not of one colour.
settled() {
    screenshot "$1" || return 1
    if [ -f "$WORK/$1.previous.png" ] && compare -metric AE "$WORK/$1.png" "$WORK/$1.previous.png" null: 2>/dev/null &&
        [ "$(convert "$WORK/$1.png" -format '%[fx:standard_deviation > 0]' info:)" = 1 ]; then
        return 0
    fi
    cp "$WORK/$1.png" "$WORK/$1.previous.png"
    return 1
}

# Shows a program's window at a scale factor, brought to rest, and takes its picture.
shoot() {
    local program=$1 title=$2 scale=$3
    rm -f "$WORK/$scale.previous.png"
    QT_SCALE_FACTOR=$scale launch "$program"
    wait_window "$title"
    # Quorrel's globe only shows once Space has dropped it onto the lawn.
    [ "$title" = Quorrel ] && xdotool windowfocus --sync "$WINDOW" key space
    wait_until 60 settled "$scale" || fail "$title at scale $scale never came to rest"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
}

while [ $# -gt 0 ]; do
    program=$1 title=$2
    shift 2
    shoot "$program" "$title" 1
    shoot "$program" "$title" 2

    read -r width height <<<"$(identify -format '%w %h' "$WORK/1.png")"
    read -r width2 height2 <<<"$(identify -format '%w %h' "$WORK/2.png")"
    [ "$width2" = $((2 * width)) ] && [ "$height2" = $((2 * height)) ] ||
        fail "$title is ${width}x${height} at 1 but ${width2}x${height2} at 2"

    # Resampling and text rendering differ a little everywhere; a control out of
    # place would differ strongly over a whole area.
    convert "$WORK/1.png" -scale 200% "$WORK/enlarged.png"
    convert "$WORK/enlarged.png" "$WORK/2.png" -compose difference -composite -colorspace gray "$WORK/difference.png"
    mean=$(convert "$WORK/difference.png" -format '%[fx:mean]' info:)
    strong=$(convert "$WORK/difference.png" -threshold 25% -format '%[fx:mean]' info:)
    echo "$title: mean difference $mean, strongly different $strong"
    awk -v m="$mean" -v s="$strong" 'BEGIN { exit !(m < 0.03 && s < 0.03) }' ||
        fail "$title at 2 differs from its window at 1 enlarged: mean $mean, strongly different $strong"
done

echo "scale: all checks passed"
