# Runs a Qt test as a screen reader's user runs the programs: in an X server,
# on a session bus with the accessibility bus that readers listen on, so that
# Qt tells what changes.
# Usage: screenreader.sh <test program> [arguments]
source "$(dirname "$0")/lib.sh"

launcher=/usr/libexec/at-spi-bus-launcher
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
[ -x "$launcher" ] || { echo "SKIP: $launcher (at-spi2-core) is not installed"; exit 77; }

start_x
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 FORMS_SCREEN_READER_BUS=1
# The test waits until Qt finds the bus.
dbus-run-session -- bash -c '"$0" --launch-immediately >/dev/null 2>&1 & "$@"' "$launcher" "$@" 2>&1 |
    grep -v 'Failed to set fd limit'
exit "${PIPESTATUS[0]}"
