# Starts a Windows program in the prefix given by WINEPREFIX. The compatibility
# layer does not pass QT_LOGGING_RULES from the Linux environment, so the
# setting goes through the prefix's registry, where the program reads it as
# part of its environment.
set -euo pipefail
wine=$1
shift

if [ -n "${QT_LOGGING_RULES:-}" ]; then
    "$wine" reg add 'HKCU\Environment' /v QT_LOGGING_RULES /d "$QT_LOGGING_RULES" /f >/dev/null 2>&1
else
    "$wine" reg delete 'HKCU\Environment' /v QT_LOGGING_RULES /f >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
