# Runs a Windows console program, such as the core's unit tests, through the
# launcher that run.sh sets, and ends with its exit status.
# Usage: run.sh <architecture> <prefix directory> console.sh <program.exe> [arguments]
set -euo pipefail
exec $LAUNCHER "$@"
