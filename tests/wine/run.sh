# Runs an end-to-end test script of tests/x11 on a Windows executable, under
# the compatibility layer in a prefix of its own: the same clicks and the same
# checks as for the Linux program. Skips (status 77) when the executable has
# not been built.
set -euo pipefail
script=$1
program=$2
shift 2

[ -f "$program" ] || { echo "SKIP: $program is not built"; exit 77; }
# The scripts may change directory before they start the program.
program=$(realpath "$program")
here=$(cd "$(dirname "$0")" && pwd)

WINE=$(command -v wine || command -v wine-stable || echo /usr/lib/wine/wine)
WINESERVER=$(command -v wineserver || command -v wineserver-stable || echo /usr/lib/wine/wineserver)
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

finish() {
    "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap finish EXIT

# The first start sets the prefix up, which takes a while; the test's own
# deadlines then count from a ready prefix.
"$WINE" wineboot --init >/dev/null 2>&1
"$WINESERVER" -w

LAUNCHER="bash $here/launch.sh $WINE" bash "$here/../x11/$script" "$program" "$@"
