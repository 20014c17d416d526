# Runs an end-to-end test on a Windows executable, under the compatibility
# layer in the prefix of its architecture: the conformance suite's X11 driver
# or a script of tests/x11, the same clicks and the same checks as for the
# Linux program, or a script of the Windows programs' own. Skips (status 77)
# when the executable has not been built, or when this machine cannot run its
# architecture.
# Usage: run.sh <architecture> <prefix directory> <script or driver> <program.exe> [arguments]
set -euo pipefail
source "$(dirname "$0")/wine.sh"
use_wine "$1" "$2"
script=$3
program=$4
shift 4

[ -f "$program" ] || { echo "SKIP: $program is not built"; exit 77; }
require_runnable_wine
[ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: the $WINEARCH prefix $WINEPREFIX is not set up" >&2; exit 1; }
# The scripts may change directory before they start the program.
program=$(realpath "$program")
here=$(cd "$(dirname "$0")" && pwd)

# The program's wineserver goes with the test; the prefix stays for the next.
trap '"$WINESERVER" -k 2>/dev/null || true' EXIT

case $script in
*.py) interpreter=python3 ;;
*) interpreter=bash ;;
esac
LAUNCHER="bash $here/launch.sh $WINE" "$interpreter" "$script" "$program" "$@"
