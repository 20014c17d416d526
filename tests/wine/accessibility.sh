# What assistive technology finds in a program's window on Windows, read under
# the compatibility layer by accessibilityprobe.exe as a screen reader reads
# it: the window's client area, named by its caption, whose children are the
# child windows of the windowed controls and then one element for each
# windowless control, each group front to back; each child where its control
# lies, found there by a hit test (or the child in front of it) and reached by
# navigation in the same order. Quorrel's window, which is clicked from the
# keyboard, has that click for its default action, named in the user
# interface language, and its globe, above the client area at first, shows as
# invisible until the click drops it.
# Run by run.sh, which sets LAUNCHER to the compatibility layer.
# Usage: accessibility.sh <program.exe> <accessibilityprobe.exe>
source "$(dirname "$0")/../x11/lib.sh"
program=$1
probe=$2
name=$(basename "$program" .exe)

[ -f "$probe" ] || { echo "SKIP: $probe is not built"; exit 77; }

# What the probe reads, one line a child, places in pixels of the client area
# at 96 DPI, in the probe's columns: the window's role, state, place, default
# action and name; each child's number, kind, role, state, place, the child
# found at its centre and its name. A star matches anything:
# - the child windows' roles and states are the system's own standard
#   objects' (under the compatibility layer every button's role is "client");
#   their places tell which window each is, a text box's within its edge,
#   a list's as tall as its font makes it (in the bold Kai face at 10.5 points, as
#   tall as the stored layout has it);
#   a picture button is named by what it does, a list by what it is for, a
#   text box by its description, and
#   a picture or a label as on every backend;
# - a label sizes itself to its text in the font the system has.
# Roles: 10 client area, 40 graphic, 41 static text. States: 40 read-only,
# 18040 read-only, invisible and off screen.
EXPECTED='
velmora|window|10|*|0,0,559,413|-|Velmora
velmora|1|object|*|*|160,16,81,41|1|缩小
velmora|2|object|*|*|304,16,81,41|2|向左箭头
velmora|3|object|*|*|448,16,81,41|3|向右箭头
velmora|4|object|*|*|16,16,81,41|4|放大
velmora|5|element|40|40|176,120,194,154|5|手捧麦穗的小仙女
velmora|navigation|1 2 3 4 5
pippolo|window|10|*|0,0,549,462|-|Pippolo
pippolo|1|object|*|*|256,360,49,41|1|向下箭头
pippolo|2|object|*|*|256,256,49,41|2|向上箭头
pippolo|3|object|*|*|320,312,49,41|3|向右箭头
pippolo|4|object|*|*|192,312,49,41|4|向左箭头
pippolo|5|element|40|40|32,48,177,177|5|戴红帽子的卡通小人
pippolo|navigation|1 2 3 4 5
corvanta|window|10|*|0,0,497,405|-|Brisvane
corvanta|1|object|*|*|162,346,165,21|1|购物结果
corvanta|2|object|*|*|184,280,113,33|2|价格核算
corvanta|3|object|*|*|184,64,113,22|3|裤子（三款）
corvanta|4|object|*|*|24,64,105,22|4|上衣(二款）
corvanta|5|object|*|*|360,64,113,22|5|鞋子（四款）
corvanta|6|element|40|40|8,120,137,137|6|上衣
corvanta|7|element|40|40|172,120,137,137|7|裤子
corvanta|8|element|40|40|352,120,137,137|8|鞋子
corvanta|9|element|41|40|192,16,*,*|9|Corvanta
corvanta|10|element|40|40|0,0,521,401|7|心形链环手链
corvanta|navigation|1 2 3 4 5 6 7 8 9 10
quorrel|window|10|*|0,0,404,357|Click|Quorrel
quorrel|1|element|40|18040|64,-33,32,32|-|地球
quorrel|navigation|1
'

# Reads the window through the probe, with every place made relative to the
# client area, into $WORK/read.txt.
read_window() {
    timeout 60 "${LAUNCHER[@]}" "$probe" "$caption" "$@" >"$WORK/probe.txt" 2>"$WORK/probe.log" ||
        fail "the probe failed on $caption: $(cat "$WORK/probe.log")"
    awk -F '\t' -v OFS='|' '
        function relative(place,    p) {
            if (split(place, p, ",") != 4) return place
            return (p[1] - left) "," (p[2] - top) "," p[3] "," p[4]
        }
        $1 == "window" { split($4, origin, ","); left = origin[1]; top = origin[2]
                         print "window", $2, $3, relative($4), $5, $6 }
        $1 == "child" { print $2, $3, $4, $5, relative($6), $7, $8 }
        $1 == "navigation" { print "navigation", $2 }
        $1 == "told" { print "told", $2 }
    ' "$WORK/probe.txt" >"$WORK/read.txt"
}

# Compares what was read with the expected lines, given on standard input.
check_read() {
    local expected actual
    mapfile -t expected
    mapfile -t actual <"$WORK/read.txt"
    [ ${#actual[@]} -eq ${#expected[@]} ] ||
        fail "$name: expected ${#expected[@]} lines, read: $(printf '\n%s' "${actual[@]}")"
    local i
    for i in "${!expected[@]}"; do
        # shellcheck disable=SC2053 # the expected line is a pattern
        [[ ${actual[$i]} == ${expected[$i]} ]] || fail "$name: expected ${expected[$i]}, read ${actual[$i]}"
    done
}

start_x
launch "$program"
caption=$(grep "^$name|window|" <<<"$EXPECTED" | cut -d '|' -f 7)
wait_window "$caption"

read_window
check_read < <(grep "^$name|" <<<"$EXPECTED" | cut -d '|' -f 2-)

if [ "$name" = corvanta ]; then
    # The verdict written into the text box (child 1) is told as a change of
    # its value, though the focus stays on the button (child 2); the same
    # verdict written again is told again.
    for _ in 1 2; do
        read_window --press 2
        check_read < <(grep "^$name|" <<<"$EXPECTED" | cut -d '|' -f 2-; echo 'told|1')
    done
fi

if [ "$name" = quorrel ]; then
    # The default action runs the whole bounce before the probe ends; the
    # globe then rests on the floor, in sight.
    read_window --click
    wait_lines "forms.event: Form1 Click" 1
    read_window
    check_read <<'AFTER'
window|10|*|0,0,404,357|Click|Quorrel
1|element|40|40|64,284,32,32|1|地球
navigation|1
AFTER

    # Under a Chinese user interface language the default action is read out
    # in Chinese. The compatibility layer takes the program's language from
    # the C library's locale, which the test makes from the system's sources.
    make_locales zh_CN
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    closed() { ! window_shown "$caption"; }
    wait_until 20 closed || fail "$caption did not close"
    LC_ALL= LC_MESSAGES= LANGUAGE= LANG=zh_CN.UTF-8 LOCPATH=$WORK/locales launch "$program"
    wait_window "$caption"
    read_window
    check_read <<'CHINESE'
window|10|*|0,0,404,357|单击|Quorrel
1|element|40|18040|64,-33,32,32|-|地球
navigation|1
CHINESE
fi

echo "accessibility: all checks passed for $name"
