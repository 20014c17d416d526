# The Debian package that cpack builds installs with the system's package tool,
# and each program starts from its installed place as its menu entry says,
# under Xvfb: Corvanta in the installed folder of its style pictures, where a
# style chosen from the keyboard loads its picture. A package that this test
# installed is removed again at the end, and must leave nothing behind.
source "$(dirname "$0")/lib.sh"
build=$1

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a package takes root"
    exit 77
fi

installed() { dpkg-query -W -f='${Status}' formsprograms 2>/dev/null | grep -q "ok installed"; }
installed && was_installed=1 || was_installed=
remove_package() {
    [ -n "$was_installed" ] || DEBIAN_FRONTEND=noninteractive apt-get remove -y -q formsprograms >/dev/null 2>&1 || true
}
trap 'remove_package; cleanup' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$WORK/cpack.log")"
debs=("$WORK"/package/formsprograms_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"

# The dependencies were computed from the libraries the programs link.
depends=$(dpkg-deb -f "${debs[0]}" Depends)
[[ "$depends" == *libqt6widgets6* ]] || fail "the package depends on: $depends"
recommends=$(dpkg-deb -f "${debs[0]}" Recommends)
[[ "$recommends" == *qt6-wayland* ]] || fail "the package recommends: $recommends"

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${debs[0]}" >"$WORK/apt.log" 2>&1 ||
    fail "apt-get install: $(cat "$WORK/apt.log")"
installed || fail "the package is not installed"

start_x
while read -r id title; do
    entry=/usr/share/applications/$id.desktop
    [ -f "$entry" ] || fail "no installed entry $entry"
    eval "set -- $(sed -n 's/^Exec=//p' "$entry")"
    [ "$(dpkg -S "$1" 2>/dev/null | cut -d: -f1)" = formsprograms ] || fail "$entry starts '$1', not the package's"
    folder=$(sed -n 's/^Path=//p' "$entry")
    cd "${folder:-$WORK}"
    launch "$@"
    wait_window "$title"
    if [ "$title" = Brisvane ]; then
        # The focus starts in the shoes list: Down chooses its first style.
        xdotool windowfocus --sync "$WINDOW" key Down
        wait_lines 'set Image3.Picture "shoes_1.jpg"' 1
    fi
    has_lines "run-time error" 1 && fail "$title reported a run-time error"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
done <<'PROGRAMS'
org.formsprograms.Velmora Velmora
org.formsprograms.Pippolo Pippolo
org.formsprograms.Corvanta Brisvane
org.formsprograms.Quorrel Quorrel
PROGRAMS

# Removed, the package leaves none of its files and no folder of its own.
if [ -z "$was_installed" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q formsprograms >"$WORK/apt.log" 2>&1 ||
        fail "apt-get remove: $(cat "$WORK/apt.log")"
    while read -r path; do
        if [ -e "$path" ] && [ ! -d "$path" ]; then fail "the removed package left $path"; fi
    done < <(dpkg-deb -c "${debs[0]}" | awk '{ print substr($6, 2) }')
    [ ! -e /usr/share/formsprograms ] || fail "the removed package left /usr/share/formsprograms"
fi

echo "package: all checks passed"
