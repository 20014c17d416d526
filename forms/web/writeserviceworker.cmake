# Writes a program's service worker into its page's folder: the page's files
# to keep for use offline, and a version made from their names and contents,
# which changes with any of them, so that browsers holding an older build's
# files fetch them anew.
#   cmake -DFOLDER=<page folder> -DFILES=<file>|<file>... -DTEMPLATE=<serviceworker.js.in> -P writeserviceworker.cmake
string(REPLACE "|" ";" files "${FILES}")
set(digests "")
set(names "")
foreach(file IN LISTS files)
    file(SHA256 ${FOLDER}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
    list(APPEND names "\"${file}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 FORMS_CACHE_VERSION)
list(JOIN names ", " FORMS_CACHE_FILES)
set(FORMS_CACHE_FILES "[${FORMS_CACHE_FILES}]")
configure_file(${TEMPLATE} ${FOLDER}/serviceworker.js @ONLY)
