# The compatibility layer for one Windows architecture: sets WINE, WINESERVER
# and the prefix's variables for "i686" or "x86_64", and tells whether this
# machine can run that architecture at all. Sourced by prefix.sh and run.sh.

# use_wine <architecture> <prefix>
use_wine() {
    case $1 in
    i686) WINE=/usr/lib/wine/wine WINEARCH=win32 ;;
    x86_64) WINE=/usr/lib/wine/wine64 WINEARCH=win64 ;;
    *) echo "unknown Windows architecture: $1" >&2; return 2 ;;
    esac
    WINESERVER=/usr/lib/wine/wineserver
    WINEPREFIX=$2
    export WINEARCH WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # The loader otherwise looks for its other half under the wrong name.
    export WINELOADER=$WINE
}

# Exits with the skip status when the kernel refuses to run the loader, as a
# kernel without 32-bit emulation does for the 32-bit one; any other failure
# to start is a failure, shown with the loader's own output.
require_runnable_wine() {
    [ -x "$WINE" ] || { echo "FAIL: $WINE is not installed" >&2; exit 1; }
    local output status=0
    output=$("$WINE" --version 2>&1) || status=$?
    [ $status -eq 0 ] && return 0
    if [ $status -eq 126 ] && grep -q "Exec format error" <<<"$output"; then
        echo "SKIP: this machine's kernel does not run ${WINEARCH#win}-bit programs, so $(basename "$WINE") cannot start"
        exit 77
    fi
    echo "FAIL: $WINE --version exited with $status:" >&2
    echo "$output" >&2
    exit 1
}
