# Shared set-up of ./run and ./test: installs the Debian packages that are
# missing, then configures (once) and builds. Sourced, not run.

# What building and running the programs needs; Chinese fonts for their texts.
BUILD_PACKAGES=(cmake g++ make qt6-base-dev libbenchmark-dev fonts-arphic-ukai fonts-arphic-uming fonts-wqy-zenhei)
# JPEG and PNG pictures are decoded by their own libraries; WebP and TIFF
# through Qt's image-format plugins.
BUILD_PACKAGES+=(libjpeg-dev libpng-dev qt6-image-formats-plugins)
# The font configuration is loaded by its own library while Qt starts.
BUILD_PACKAGES+=(libfontconfig-dev)
# What the tests add: a real X server to click in, and tools to look at it.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick dbus at-spi2-core)
# A Wayland compositor without a screen, and Qt's native Wayland platform.
TEST_PACKAGES+=(weston qt6-wayland)
# Quorrel's test asks its window to close through libX11, from a short script.
TEST_PACKAGES+=(python3)
# The locale test makes the Chinese and English locales it starts the programs
# in from the locale sources, as the compatibility layer finds a Windows
# program's language only in a locale the C library has.
TEST_PACKAGES+=(locales)
# The picture corpus: the PNG test suite of Go's sources and the pictures of
# Python's test suite, on every backend.
TEST_PACKAGES+=(golang-1.19-src libpython3.11-testsuite)
# The runtime core's tests, which configuring the build looks for, and zlib,
# which makes their PNG checksums; the
# desktop files' validators, and what cpack takes to build the package.
BUILD_PACKAGES+=(libgtest-dev zlib1g-dev)
TEST_PACKAGES+=(desktop-file-utils appstream dpkg-dev file)
# What the benchmarks add: a small X client that watches for a window's first
# frame, an instruction counter, and the disassembler that shows Quorrel's loop.
BENCH_PACKAGES=(xvfb xauth libx11-dev libxdamage-dev valgrind binutils python3)
# The Windows benchmark's large style photograph is made with ImageMagick.
BENCH_PACKAGES+=(imagemagick)
# What the Windows executables need: the cross compilers for 32-bit x86 and
# x86-64, and the compatibility layer to test them under, its 64-bit part and
# its 32-bit part from the i386 architecture. A kernel without 32-bit support
# installs the latter but cannot run it; the tests of the 32-bit programs then
# skip and say so.
WINDOWS_PACKAGES=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 wine32:i386)
# The fonts that the compatibility layer's prefix of the tests gives Windows'
# names (tests/wine/prefix.sh): a Western and a Chinese sans-serif face drawn
# from outlines at small sizes, and a Song and a Kai face hinted by their own
# instructions. The sans-serif Chinese face's preference for Chinese
# sans-serif text is left out, so that the Linux programs keep the fallback
# faces they had.
WINDOWS_PACKAGES+=(fonts-dejavu-core fonts-wqy-microhei fonts-arphic-gbsn00lp fonts-arphic-gkai00mp)
# Each executable's icon is drawn from its SVG icon (librsvg2-bin) into an
# icon file (icoutils). wixl writes the installers, and msitools' own tools
# read and change them in the tests.
WINDOWS_PACKAGES+=(librsvg2-bin icoutils wixl msitools)
INSTALL_OPTIONS=(-o Dpkg::Options::=--path-exclude=/etc/fonts/conf.d/65-wqy-microhei.conf)
# What the web pages need: the WebAssembly compiler, whose optimiser runs on
# Node with Debian's acorn, and Python's web server to serve them; their tests
# add the two browsers they run in, and npm for the package that drives them.
WEB_PACKAGES=(emscripten node-acorn python3)
# The pages' icons are drawn at build time from the desktop icons.
WEB_PACKAGES+=(librsvg2-bin)
WEB_TEST_PACKAGES=(chromium firefox-esr fonts-arphic-ukai fonts-arphic-uming fonts-wqy-zenhei)

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${INSTALL_OPTIONS[@]}" \
        "${missing[@]}"
}

add_i386_architecture() {
    dpkg --print-foreign-architectures | grep -qx i386 && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # install_missing updates the package lists before it installs.
    "${sudo[@]}" dpkg --add-architecture i386
}

# Both Windows architectures, each in the build tree its preset names.
build_windows() {
    local preset dir
    for preset in win32-i686:build-win32 win32-x86_64:build-win64; do
        dir=$ROOT/${preset#*:}
        preset=${preset%%:*}
        [ -f "$dir/CMakeCache.txt" ] || (cd "$ROOT" && cmake --preset "$preset")
        cmake --build "$dir" --parallel "$(nproc)" --target all msi
    done
}

# The four programs' pages, in build-web/web/<program>/.
build_web() {
    local dir=$ROOT/build-web
    [ -f "$dir/CMakeCache.txt" ] || (cd "$ROOT" && NODE_PATH=/usr/share/nodejs cmake --preset web)
    cmake --build "$dir" --parallel "$(nproc)" ${1:+--target "$@"}
}

# Node's package manager comes with Node.js from some sources and as a package
# of its own from Debian's.
install_npm() {
    command -v npm >/dev/null && return 0
    install_missing nodejs npm
}

# The packages that drive the browser in the web tests, as locked.
install_web_test_modules() {
    install_npm
    (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
}

# Builds the given targets, or everything (tests and benchmarks included).
build_all() {
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${1:+--target "$@"}
}
