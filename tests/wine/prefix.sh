# Sets up the prefix that all the tests of one Windows architecture share, once
# for the suite: the first start of a prefix takes a while, and the tests'
# own deadlines then count from a ready one.
# Usage: prefix.sh <architecture> <prefix directory>
set -euo pipefail
source "$(dirname "$0")/wine.sh"
use_wine "$1" "$2"
require_runnable_wine

mkdir -p "$WINEPREFIX"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$WINE" wineboot --init >"$log" 2>&1 || ! "$WINESERVER" -w >>"$log" 2>&1 ||
    [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "FAIL: setting up the $1 prefix failed; the compatibility layer said:" >&2
    cat "$log" >&2
    exit 1
fi
# The fonts of an ordinary Simplified Chinese Windows installation, by the
# names that programs ask for, stand in for by Debian's faces of the same kind
# (scripts/setup.sh installs them): the interface faces by sans-serif faces
# drawn from outlines at every size, the Song and Kai faces by the AR PL ones
# of the GB character set. Those carry hinting instructions of their own, as
# the faces they stand for do; the layer's font engine hints a face without
# them itself, first reading sample ideographs from all over its file, which
# adds several megabytes to every program that draws in it.
# A replacement is found by its name, as an installed face is. The layer's own
# Tahoma is not among the faces it finds here, and where it is, it is drawn
# from bitmaps at the message font's size, unsmoothed; a name that the layer
# lacks is drawn in the face it links to that name, for Tahoma the Song face.
replace_face() {
    "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /d "$2" /f >>"$log" 2>&1 ||
        { echo "FAIL: could not register $2 for $1; the compatibility layer said:" >&2; cat "$log" >&2; exit 1; }
}
for font in "WenQuanYi Micro Hei" "DejaVu Sans" "AR PL SungtiL GB" "AR PL KaitiM GB"; do
    fc-list -q "$font" || { echo "FAIL: the font $font is not installed" >&2; exit 1; }
done
while IFS='|' read -r face stand_in; do
    replace_face "$face" "$stand_in"
done <<'FACES'
Segoe UI|DejaVu Sans
Tahoma|DejaVu Sans
Microsoft YaHei UI|WenQuanYi Micro Hei
Microsoft YaHei|WenQuanYi Micro Hei
SimSun|AR PL SungtiL GB
NSimSun|AR PL SungtiL GB
KaiTi|AR PL KaitiM GB
FACES
# The message font, which the layer otherwise names by a face that it maps to
# a face of the locale the prefix last ran in: Tahoma at 8 points, as a
# Windows system of the programs' time has it (a LOGFONTW, in hexadecimal).
message_font=$(python3 -c 'import struct; print(struct.pack("<5l8B64s", -11, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x22, "Tahoma".encode("utf-16-le")).hex())')
"$WINE" reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v MessageFont /t REG_BINARY /d "$message_font" /f \
    >>"$log" 2>&1 || { echo "FAIL: could not set the message font:" >&2; cat "$log" >&2; exit 1; }
"$WINESERVER" -w
echo "$1 prefix ready in $WINEPREFIX"
