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
echo "$1 prefix ready in $WINEPREFIX"
