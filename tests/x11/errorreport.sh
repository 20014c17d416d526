# Every run-time error that a user can bring about, in the programs as they
# run: Velmora enlarged until a store is refused, and Corvanta choosing a style
# whose file is missing or damaged. Each ends the same way: the report box,
# which a real key press dismisses, exit status 1, and on standard error the
# report line and nothing else. (Pippolo's and Quorrel's handlers fail only on
# a failure of the runtime itself, which no user action brings about.) The
# programs start through the caller's LAUNCHER, so that the Windows executables
# go through the same checks under the compatibility layer.
source "$(dirname "$0")/lib.sh"
velmora=$1
corvanta=$2
styles=$3

# A desktop session provides one; without it Qt warns on standard error.
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"

start_x

# Starts a program without its trace, its standard error kept apart, through
# the caller's LAUNCHER as lib.sh's launch() does.
start() {
    QT_QPA_PLATFORM=xcb "${LAUNCHER[@]}" "$@" 2>"$WORK/stderr.log" &
    PROGRAM_PID=$!
}

# The report box: a window whose title starts with the program's name, other
# than the program's own window.
report_shown() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1" 2>/dev/null); do
        [ "$id" != "$MAIN_WINDOW" ] && REPORT_WINDOW=$id && return 0
    done
    return 1
}

# Waits for the report, dismisses it with Return, and checks how the program ended.
expect_report() {
    local program=$1 line=$2
    REPORT_WINDOW=
    wait_until 60 report_shown "$program" || fail "no report box of $program for: $line"
    xdotool windowfocus --sync "$REPORT_WINDOW" key Return
    ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }
    wait_until 30 ended || fail "$program did not end after its report was dismissed"
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [ "$status" = 1 ] || fail "$program ended with status $status after: $line"
    [ "$(cat "$WORK/stderr.log")" = "$line" ] ||
        fail "standard error of $program is not just '$line' but: $(cat "$WORK/stderr.log")"
}

# Velmora: the two hundredth enlarge passes the largest float.
start "$velmora"
wait_window Velmora
MAIN_WINDOW=$WINDOW
xdotool mousemove --window "$WINDOW" 56 36 click --repeat 200 --delay 10 1
expect_report Velmora "Velmora: run-time error 380: Invalid property value: Image1.Height = inf"

# Writes a PNG of the given size: a file whose chunks are whole, so that only
# its header or its pixel data can be found wrong.
png() {
    python3 - "$@" <<'PNG'
import struct, sys, zlib
file, width, height, damaged = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), len(sys.argv) > 4
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
# Rows of red pixels; a picture too large to hold gets a mere token of data.
rows = (b"\0" + b"\xff\0\0" * width) * height if width * height < 100 else b"\0"
pixels = chunk(b"IDAT", zlib.compress(rows))
if damaged:
    pixels = pixels[:-1] + bytes([pixels[-1] ^ 1])
header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
open(file, "wb").write(b"\x89PNG\r\n\x1a\n" + header + pixels + chunk(b"IEND", b""))
PNG
}

# Corvanta: the first jacket's file, broken in each way, then chosen.
break_jacket() {
    local file=jacket_1.jpg
    case $1 in
    missing) rm "$file" ;;
    empty) : >"$file" ;;
    "no picture") echo "a price list, not a picture" >"$file" ;;
    "cut short") head -c 10000 "$styles/$file" >"$file" ;;
    directory) rm "$file" && mkdir "$file" ;;
    "named pipe") rm "$file" && mkfifo "$file" ;;
    # A PNG claiming 100000 x 100000 pixels, with no pixel data.
    enormous) png "$file" 100000 100000 ;;
    # A PNG whose pixel data fails its checksum: refused before any decoder
    # sees it (some would show it, and libpng would print its own error).
    "damaged PNG") png "$file" 1 4 damaged ;;
    esac
}

while IFS='|' read -r kind line; do
    # A named pipe cannot be made for a Windows program under the
    # compatibility layer: it is a file of Linux alone, which it shows a
    # Windows program as no file at all. Said, not hidden.
    if [[ $corvanta == *.exe ]] && [[ $kind == "named pipe" ]]; then
        echo "not checked under the compatibility layer: $kind"
        continue
    fi
    rm -rf "$WORK/styles"
    mkdir "$WORK/styles"
    cp "$styles"/*.jpg "$WORK/styles/"
    cd "$WORK/styles"
    break_jacket "$kind"
    start "$corvanta"
    cd "$WORK"
    wait_window Brisvane
    MAIN_WINDOW=$WINDOW
    click 119 75 # opens the jacket list
    click 60 93  # its first item
    expect_report Corvanta "Corvanta: run-time error $line"
done <<'CASES'
missing|53: File not found: jacket_1.jpg
directory|75: File access error (a directory): jacket_1.jpg
named pipe|75: File access error (not a regular file): jacket_1.jpg
empty|481: Invalid picture (empty file): jacket_1.jpg
no picture|481: Invalid picture (not a picture): jacket_1.jpg
cut short|481: Invalid picture (file cut short): jacket_1.jpg
enormous|481: Invalid picture (dimensions too large, 100000 x 100000): jacket_1.jpg
damaged PNG|481: Invalid picture (damaged data): jacket_1.jpg
CASES

echo "errorreport: all checks passed"
