# The web build: Debian's emscripten toolchain, whose optimiser, run when a
# program is linked, finds its JavaScript modules only on NODE_PATH.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
