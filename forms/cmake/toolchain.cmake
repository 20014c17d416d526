# The toolchain that the installed runtime was built with, for the programs
# built on it; the runtime's own prefix joins the roots that packages are
# found under, so that find_package(Forms) finds it there.
include(${CMAKE_CURRENT_LIST_DIR}/platform.cmake)
get_filename_component(formsPrefix ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH ${formsPrefix})
