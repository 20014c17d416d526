# Shared set-up of ./run and ./test: installs the Debian packages that are
# missing, then configures (once) and builds. Sourced, not run.

# What building and running the programs needs; Chinese fonts for their texts.
BUILD_PACKAGES=(cmake g++ make qt6-base-dev libbenchmark-dev fonts-arphic-ukai fonts-arphic-uming fonts-wqy-zenhei)
# What the tests add: a real X server to click in, and tools to look at it.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick)
# Quorrel's test asks its window to close through libX11, from a short script.
TEST_PACKAGES+=(python3)
# Qt's translation tools, which compile the runtime's translations; the
# desktop files' validators, and what cpack takes to build the package.
BUILD_PACKAGES+=(qt6-tools-dev qt6-l10n-tools)
TEST_PACKAGES+=(desktop-file-utils appstream dpkg-dev file)
# What the benchmarks add: a small X client that watches for a window's first
# frame, an instruction counter, and the disassembler that shows Quorrel's loop.
BENCH_PACKAGES=(xvfb xauth libx11-dev libxdamage-dev valgrind binutils python3)
# What the Windows executables need: the cross compiler, and the compatibility
# layer with its 32-bit part, from the i386 architecture, to test them under.
WINDOWS_PACKAGES=(g++-mingw-w64-i686 wine wine32:i386)

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
WINDOWS_BUILD_DIR=$ROOT/build-win32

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
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

add_i386_architecture() {
    dpkg --print-foreign-architectures | grep -qx i386 && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # install_missing updates the package lists before it installs.
    "${sudo[@]}" dpkg --add-architecture i386
}

build_windows() {
    if [ ! -f "$WINDOWS_BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$WINDOWS_BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake" \
            -DCMAKE_BUILD_TYPE=MinSizeRel
    fi
    cmake --build "$WINDOWS_BUILD_DIR" --parallel "$(nproc)"
}

build_all() {
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
