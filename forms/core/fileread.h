#ifndef FORMS_FILEREAD_H
#define FORMS_FILEREAD_H

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// The run-time errors of reading a file a program names, the same on every
// backend: path is the name as the program gave it.
[[noreturn]] void failFileNotFound(std::string_view path);
[[noreturn]] void failFileAccess(std::string_view reason, std::string_view path);
[[noreturn]] void failFileTooLarge(std::string_view path);

// The whole of a regular file of the local file system, a relative path taken
// against the current directory. Refuses a folder, a pipe or device (which
// would block or never end) and a file larger than maxSize before reading it.
std::string readLocalFile(std::string_view path, std::uintmax_t maxSize);

} // namespace forms

#endif
