# Installs the runtime of one build into a prefix of its own, builds a fresh
# copy of the template program outside the tree against that prefix alone, as
# docs/writing-a-program.md tells, and plays the template's scenario on it:
# under Xvfb, under the compatibility layer in its test prefix, or in headless
# Chromium. Skips (status 77) when the runtime's build is not there or this
# machine cannot run what it builds.
# Usage: template.sh linux <runtime build> <work folder>
#        template.sh wine <runtime build> <work folder> <i686|x86_64> <wine prefix>
#        template.sh web <runtime build> <work folder>
set -euo pipefail
platform=$1
build=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
driver=$root/tests/conformance

[ -f "$build/forms/libforms.a" ] || { echo "SKIP: the runtime in $build is not built"; exit 77; }
if [ "$platform" = wine ]; then
    source "$root/tests/wine/wine.sh"
    use_wine "$4" "$5"
    require_runnable_wine
fi

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --component forms --prefix "$work/forms" >"$work/install.log"
cp -r "$root/template" "$work/template"
configure=(cmake -S "$work/template" -B "$work/build")
case $platform in
linux) configure+=(-DCMAKE_PREFIX_PATH="$work/forms") ;;
*) configure+=(-DCMAKE_TOOLCHAIN_FILE="$work/forms/share/forms/toolchain.cmake") ;;
esac
if ! NODE_PATH=/usr/share/nodejs "${configure[@]}" >"$work/configure.log" 2>&1 ||
    ! cmake --build "$work/build" --parallel 2 >"$work/build.log" 2>&1; then
    cat "$work/configure.log" "$work/build.log" 2>/dev/null >&2
    echo "FAIL: the template does not build against the runtime installed from $build" >&2
    exit 1
fi

case $platform in
linux) exec python3 "$driver/x11driver.py" "$work/build/template" "$here/scenario.json" ;;
wine) exec bash "$root/tests/wine/run.sh" "$4" "$5" "$driver/x11driver.py" "$work/build/template.exe" \
    "$here/scenario.json" ;;
web) exec node "$driver/webdriver.mjs" --browser=chromium "$work/build/web" "$here/scenario.json" ;;
esac
echo "unknown platform: $platform" >&2
exit 2
