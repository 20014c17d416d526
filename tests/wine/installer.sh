# The Windows installer as a user meets it: installed quietly, each program
# started from where it was installed (Corvanta through its Start-menu
# shortcut, which starts it among its sample styles), replaced by a newer
# version and not by an older one, and uninstalled, after which the prefix
# holds no file and no entry that the installer made. Run through run.sh.
# Usage: installer.sh <installer.msi> <Corvanta's styles folder>
source "$(dirname "$0")/../x11/lib.sh"
msi=$1
styles=$2
version=$(msiinfo export "$msi" Property | tr -d '\r' | awk '$1 == "ProductVersion" { print $2 }')
[ -n "$version" ] || fail "$msi has no version"
newer_version=${version%.*}.$((${version##*.} + 1))

# Shortcuts would otherwise become menu entries of the Linux desktop too.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"

wine() { "${LAUNCHER[@]}" "$@"; }
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }

folder="$WINEPREFIX/drive_c/Program Files/FormsPrograms"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# What the prefix holds, but for the scratch files of the layer itself.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows/temp -prune -o -path './users/*/AppData/Local/Temp' -prune \
        -o -print | sort)
    wine reg query "$uninstall_key" 2>/dev/null | sort
}

# The entries of the list of installed programs named FormsPrograms, as "version|publisher".
installed_entries() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { if (name == "FormsPrograms") print version "|" publisher; name = version = publisher = "" }
        $1 == "DisplayName" { name = $3 }
        $1 == "DisplayVersion" { version = $3 }
        $1 == "Publisher" { publisher = substr($0, index($0, "REG_SZ") + 10) }
        END { if (name == "FormsPrograms") print version "|" publisher }'
}

msiexec() {
    local status=0
    wine msiexec "$@" /qn >"$WORK/msiexec.log" 2>&1 || status=$?
    return $status
}

# The layer's desktop process, started with the first program, shows every
# window of the prefix on the display it found then.
start_x

# Every Windows system has the folder where installers are kept.
mkdir -p "$WINEPREFIX/drive_c/windows/Installer"
before=$(snapshot)

msiexec /i "$(windows_path "$msi")" || fail "the quiet install failed: $(cat "$WORK/msiexec.log")"
for program in velmora pippolo corvanta quorrel; do
    [ -f "$folder/$program.exe" ] || fail "$program.exe is not installed in $folder"
done
for style in "$styles"/*.jpg; do
    cmp -s "$style" "$folder/Corvanta styles/$(basename "$style")" ||
        fail "Corvanta's style $(basename "$style") is not installed as it is"
done
start_menu=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Corvanta.lnk' -printf '%h\n' | head -n 1)
[ -n "$start_menu" ] || fail "no Start-menu shortcut of Corvanta"
for name in Velmora Pippolo Quorrel; do
    [ -f "$start_menu/$name.lnk" ] || fail "no Start-menu shortcut of $name"
done
[ "$(installed_entries)" = "$version|The FormsPrograms developers" ] ||
    fail "the list of installed programs says: '$(installed_entries)'"

# Ends a program as the window's close box does.
close_window() {
    xdotool windowfocus --sync "$WINDOW" key alt+F4
    window_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
    wait_until 20 window_gone "$1" || fail "$1 did not close"
}
for program in Velmora:velmora Pippolo:pippolo Quorrel:quorrel; do
    caption=${program%%:*}
    wine "C:\\Program Files\\FormsPrograms\\${program#*:}.exe" >"$WORK/stderr.log" 2>&1 &
    PROGRAM_PID=$!
    wait_window "$caption"
    close_window "$caption"
done

# Corvanta through its shortcut: the first jacket, read from the folder the
# shortcut starts it in, takes the place of the picture it starts with.
wine start /unix "$start_menu/Corvanta.lnk" >"$WORK/stderr.log" 2>&1
wait_window Brisvane
painted() { [ "$(convert "$WORK/$1.png" -format '%[fx:mean > 0.5]' info:)" = 1 ]; }
wait_screen start painted || fail "Corvanta's window was not drawn"
click 119 75 # opens the jacket list
click 60 93  # its first item
# Pixels that differ from the start's: of the picture, and of the band between
# the list and the picture, which the open list covers.
changed() { compare -metric AE -extract "$2" "$WORK/start.png" "$WORK/$1.png" null: 2>&1 || true; }
jacket_drawn() { [ "$(changed "$1" 105x30+24+88)" -lt 50 ] && [ "$(changed "$1" 137x137+8+120)" -gt 1000 ]; }
wait_screen chosen jacket_drawn || fail "Corvanta started from its shortcut did not show the first jacket"
if xdotool search --onlyvisible --name '^Corvanta' >/dev/null 2>&1; then
    fail "Corvanta reported an error when started from its shortcut"
fi
close_window Brisvane

# A newer version replaces this one; this one does not replace the newer.
newer=$WORK/newer.msi
cp "$msi" "$newer"
msibuild "$newer" -q "UPDATE Property SET Value = '$newer_version' WHERE Property = 'ProductVersion'" \
    -q "UPDATE Property SET Value = '{6A1F3F8E-2B57-4C51-9E7E-3C2D6F0B8A41}' WHERE Property = 'ProductCode'" \
    -s FormsPrograms "The FormsPrograms developers" "$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')" \
        '{0D6E8B52-7C1A-4F3B-A9D4-5E2F1C7B6A93}' ||
    fail "could not make a newer installer"
msiexec /i "$(windows_path "$newer")" || fail "the newer version did not install: $(cat "$WORK/msiexec.log")"
[ "$(installed_entries)" = "$newer_version|The FormsPrograms developers" ] ||
    fail "after the newer version, the list of installed programs says: '$(installed_entries)'"
if msiexec /i "$(windows_path "$msi")"; then
    fail "the older version installed over the newer"
fi
[ "$(installed_entries)" = "$newer_version|The FormsPrograms developers" ] ||
    fail "after the older version was refused, the list of installed programs says: '$(installed_entries)'"
[ -f "$folder/corvanta.exe" ] || fail "the refused older version took away the newer's files"

msiexec /x "$(windows_path "$newer")" || fail "the quiet uninstall failed: $(cat "$WORK/msiexec.log")"
after=$(snapshot)
[ "$before" = "$after" ] || fail "the uninstall left behind:
$(diff <(echo "$before") <(echo "$after") | grep '^>')"

echo "installer: all checks passed"
