# The installed desktop files, under a prefix of the test's own that holds a
# space: each program's menu entry, metainfo and icons pass the desktop's own
# validators and point at what was installed with them.
set -euo pipefail
build=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/a prefix"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
share="$prefix/share"

for program in Velmora Pippolo Corvanta Quorrel; do
    id=org.formsprograms.$program
    binary=${program,,}
    entry="$share/applications/$id.desktop"
    metainfo="$share/metainfo/$id.metainfo.xml"
    [ -f "$entry" ] || fail "no menu entry $entry"
    [ -f "$metainfo" ] || fail "no metainfo $metainfo"

    desktop-file-validate "$entry" || fail "$entry does not validate"
    appstreamcli validate --no-net "$metainfo" || fail "$metainfo does not validate"

    grep -qx "Icon=$id" "$entry" || fail "$entry names another icon"
    for icon in 48x48/apps/$id.png 256x256/apps/$id.png scalable/apps/$id.svg; do
        [ -s "$share/icons/hicolor/$icon" ] || fail "no icon $icon"
    done
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "$metainfo does not launch $id.desktop"

    # The entry starts the installed program, by its path under this prefix.
    eval "set -- $(sed -n 's/^Exec=//p' "$entry")"
    [ "$1" = "$prefix/bin/$binary" ] && [ -x "$1" ] || fail "$entry starts '$1'"
done

# Corvanta starts where its nine style pictures are.
styles=$(sed -n 's/^Path=//p' "$share/applications/org.formsprograms.Corvanta.desktop")
[ "$styles" = "$share/formsprograms/corvanta/styles" ] || fail "Corvanta starts in '$styles'"
for style in jacket_1 jacket_2 trousers_1 trousers_2 trousers_3 shoes_1 shoes_2 shoes_3 shoes_4; do
    [ -s "$styles/$style.jpg" ] || fail "no $style.jpg where Corvanta starts"
done

echo "desktop files: all checks passed"
