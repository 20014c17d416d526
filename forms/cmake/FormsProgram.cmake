# How a program is built on the forms runtime, on each platform: its pictures
# embedded, its Windows resources and manifest, its web page and the page's
# files. The runtime's own build includes this file from its source tree, an
# installed runtime from its package; either way the runtime's page side and
# Windows manifest lie beside it, under ../web and ../win32.
#
#   forms_add_program(<target> ICON <svg> [NAME <name>]
#                     [PICTURES <file>...] [PAGE_FILES <file>...]
#                     SOURCES <file>...)

include_guard(GLOBAL)

# The page side's scripts, one emscripten library per job. queue.js defines the
# Forms object that the others add their members to, so it comes first.
function(forms_page_side_scripts out)
    set(scripts queue.js window.js button.js list.js textbox.js timer.js canvas.js pictures.js files.js report.js
        settings.js)
    get_filename_component(forms ${CMAKE_CURRENT_FUNCTION_LIST_DIR} DIRECTORY)
    list(TRANSFORM scripts PREPEND ${forms}/web/js/)
    set(${out} ${scripts} PARENT_SCOPE)
endfunction()

# Embeds pictures in a target, or in whatever links it when the target is a
# library, under the names the layout gives them ("pictures/x.jpg", relative to
# the current source folder): Qt resources, Windows resources of type RCDATA,
# or constant data of the web program's own.
function(forms_add_pictures target)
    cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
    # A library hands its pictures on: a Windows resource in a static library
    # would be dropped at link time, as no symbol refers to it.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL EXECUTABLE)
        set(scope PRIVATE)
    else()
        set(scope INTERFACE)
    endif()
    if(WIN32)
        set(script "")
        foreach(file IN LISTS ARG_FILES)
            # Adjacent quoted strings would run together into one file name; a
            # language statement before each resource keeps them apart.
            string(APPEND script "LANGUAGE 0, 0\n\"${file}\" RCDATA \"${CMAKE_CURRENT_SOURCE_DIR}/${file}\"\n")
        endforeach()
        set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_pictures.rc)
        file(CONFIGURE OUTPUT ${rc} CONTENT "${script}")
        target_sources(${target} ${scope} ${rc})
    elseif(EMSCRIPTEN)
        # In the program's own memory, as constant data that registers itself
        # before main: written here, and again whenever a picture changes.
        set(arrays "")
        set(calls "")
        set(index 0)
        foreach(file IN LISTS ARG_FILES)
            set(path ${CMAKE_CURRENT_SOURCE_DIR}/${file})
            file(READ ${path} hex HEX)
            string(REGEX REPLACE "(..)" "0x\\1," hex "${hex}")
            string(APPEND arrays "const unsigned char file${index}[] = {${hex}};\n")
            string(APPEND calls "        forms_web_embedFile(\"${file}\", file${index}, sizeof file${index});\n")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
            math(EXPR index "${index} + 1")
        endforeach()
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_pictures.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT [=[
// The pictures of @target@, written by its build from the files themselves.
#include <cstddef>

extern "C" void forms_web_embedFile(const char *name, const unsigned char *bytes, std::size_t size);

namespace {

@arrays@
const struct Embedded
{
    Embedded()
    {
@calls@    }
} embedded;

} // namespace
]=] @ONLY)
        target_sources(${target} ${scope} ${source})
    else()
        qt_add_resources(${target} ${target}_pictures PREFIX / FILES ${ARG_FILES})
    endif()
endfunction()

# A GUI executable for Windows as the programs are built: with the runtime's
# manifest, and linked statically so that it needs no library beyond Windows'
# own. With ICON, its SVG icon drawn at the sizes Windows shows becomes the
# executable's icon (resource 1), which its window and shortcuts show.
function(forms_add_windows_executable target)
    cmake_parse_arguments(ARG "" "ICON" "SOURCES" ${ARGN})
    get_filename_component(forms ${CMAKE_CURRENT_FUNCTION_LIST_DIR} DIRECTORY)
    # windres takes resource files by path; the manifest's is absolute here.
    set(script "1 24 \"${forms}/win32/program.manifest\"\n")
    if(ARG_ICON)
        find_program(FORMS_RSVG_CONVERT rsvg-convert REQUIRED)
        find_program(FORMS_ICOTOOL icotool REQUIRED)
        cmake_path(ABSOLUTE_PATH ARG_ICON BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE icon)
        set(ico ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
        set(drawn)
        foreach(size IN ITEMS 16 24 32 48 256)
            set(png ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon/${size}.png)
            add_custom_command(OUTPUT ${png}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon
                COMMAND ${FORMS_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon}
                DEPENDS ${icon} VERBATIM)
            list(APPEND drawn ${png})
        endforeach()
        # Up to 48 pixels as bitmaps, which every version of Windows reads; the
        # largest as PNG, which is how icons keep it.
        list(POP_BACK drawn largest)
        add_custom_command(OUTPUT ${ico}
            COMMAND ${FORMS_ICOTOOL} --create --output=${ico} ${drawn} --raw=${largest}
            DEPENDS ${drawn} ${largest} VERBATIM)
        string(APPEND script "1 ICON \"${ico}\"\n")
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_program.rc)
    file(CONFIGURE OUTPUT ${rc} CONTENT "${script}")
    if(ARG_ICON)
        set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${ico})
    endif()
    add_executable(${target} WIN32 ${ARG_SOURCES} ${rc})
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ $<$<CONFIG:MinSizeRel,Release>:-s>
        -Wl,--file-alignment,4096)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${target} SUFFIX .exe)
endfunction()

# A program's executable, linked with the runtime: on Windows a GUI program
# with its manifest, linked statically so that it needs no library beyond
# Windows' own; on the web a page of its own. ICON is the program's SVG icon,
# which its web page is drawn from; NAME the name it is installed under as a
# web app, the target's with a capital by default. PICTURES are embedded as
# forms_add_pictures does; PAGE_FILES are files that the program reads from
# its current folder, put beside its page, where that folder is the page's own
# on its server.
function(forms_add_program target)
    cmake_parse_arguments(ARG "" "ICON;NAME" "SOURCES;PICTURES;PAGE_FILES" ${ARGN})
    if(NOT ARG_ICON)
        message(FATAL_ERROR "forms_add_program(${target}): ICON <svg> is missing")
    endif()
    if(NOT ARG_NAME)
        string(SUBSTRING ${target} 0 1 initial)
        string(TOUPPER ${initial} initial)
        string(SUBSTRING ${target} 1 -1 rest)
        set(ARG_NAME ${initial}${rest})
    endif()
    set(sources ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
    get_filename_component(forms ${CMAKE_CURRENT_FUNCTION_LIST_DIR} DIRECTORY)

    if(WIN32)
        forms_add_windows_executable(${target} ICON ${ARG_ICON} SOURCES ${sources})
    elseif(EMSCRIPTEN)
        # A page of its own in a folder of its own: web/<target>/index.html
        # with the program's script and module beside it.
        add_executable(${target} ${sources})
        # Its pictures are in its own memory and its files come through the
        # page, so it needs no file system of emscripten's in its script.
        target_link_options(${target} PRIVATE -sFILESYSTEM=0)
        # Relinked when a part of the page's side changes: CMake before 3.27
        # does not pass a library's link dependencies on to what links it.
        forms_page_side_scripts(pageSide)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pageSide})
        set(folder ${CMAKE_BINARY_DIR}/web/${target})
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
        # A program that reads files offers to take them from a folder of the
        # user's instead of the page's own.
        set(FORMS_PAGE_PROGRAM ${target})
        if(ARG_PAGE_FILES)
            set(FORMS_PAGE_READS_FILES true)
        else()
            set(FORMS_PAGE_READS_FILES false)
        endif()
        configure_file(${forms}/web/page/index.html.in ${folder}/index.html @ONLY)
        foreach(file IN ITEMS forms.css page.js fit.js)
            configure_file(${forms}/web/page/${file} ${folder}/${file} COPYONLY)
        endforeach()
        # The page's own texts, which it shows before the program runs, as the
        # runtime wrote them out from its table of texts.
        if(TARGET forms_pagetexts)
            get_target_property(texts forms_pagetexts FORMS_FILE)
            add_dependencies(${target} forms_pagetexts)
        else()
            set(texts ${forms}/web/texts.js)
        endif()
        add_custom_command(OUTPUT ${folder}/texts.js
            COMMAND ${CMAKE_COMMAND} -E copy ${texts} ${folder}/texts.js
            DEPENDS ${texts} VERBATIM)
        target_sources(${target} PRIVATE ${folder}/texts.js)
        # Installable as an app of its own: a manifest with the program's
        # name, and its icon drawn at the sizes the manifest gives.
        set(FORMS_PAGE_NAME ${ARG_NAME})
        configure_file(${forms}/web/page/manifest.webmanifest.in ${folder}/manifest.webmanifest @ONLY)
        find_program(FORMS_RSVG_CONVERT rsvg-convert REQUIRED)
        cmake_path(ABSOLUTE_PATH ARG_ICON BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE icon)
        foreach(size IN ITEMS 192 512)
            add_custom_command(OUTPUT ${folder}/icon-${size}.png
                COMMAND ${FORMS_RSVG_CONVERT} -w ${size} -h ${size} -o ${folder}/icon-${size}.png ${icon}
                DEPENDS ${icon} VERBATIM)
            target_sources(${target} PRIVATE ${folder}/icon-${size}.png)
        endforeach()
        set(pageFiles index.html texts.js forms.css page.js fit.js manifest.webmanifest icon-192.png icon-512.png)
        foreach(file IN LISTS ARG_PAGE_FILES)
            get_filename_component(name ${file} NAME)
            configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${file} ${folder}/${name} COPYONLY)
            list(APPEND pageFiles ${name})
        endforeach()
        # Usable offline: the service worker keeps the page's files, written
        # with their version once the program is linked. The page's other
        # files relink it, so that their version follows them too.
        set(kept ${pageFiles} ${target}.js ${target}.wasm)
        list(JOIN kept "|" kept)
        list(TRANSFORM pageFiles PREPEND ${folder}/)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pageFiles})
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DFILES=${kept}
                -DTEMPLATE=${forms}/web/page/serviceworker.js.in
                -P ${forms}/web/writeserviceworker.cmake
            BYPRODUCTS ${folder}/serviceworker.js
            VERBATIM)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
            ${forms}/web/page/serviceworker.js.in ${forms}/web/writeserviceworker.cmake)
    else()
        qt_add_executable(${target} ${sources})
    endif()
    target_link_libraries(${target} PRIVATE Forms::forms)
    if(ARG_PICTURES)
        forms_add_pictures(${target} FILES ${ARG_PICTURES})
    endif()
endfunction()
