/*
 * Reads a whole regular file into a string and turns the failures it tests for into RuntimeErrors
 * that carry the path. readLocalFile() checks status, kind and size before it opens the file, so
 * the size limit holds before memory is set aside. Two sets of small wrappers give it the same
 * calls with wide paths on Windows and plain ones elsewhere.
 */
#include "fileread.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include "text.h"
#endif

// The C library's calls rather than the standard library's file system and
// streams, which would bring their whole locale support into each Windows
// executable: a megabyte of code that every start of a program maps.

namespace forms {

namespace {

[[noreturn]] void fail(ErrorCode code, const char *text, std::string_view path)
{
    throw RuntimeError(code, text, {std::string(path)});
}

#ifdef _WIN32
using FileStatus = struct _stat64;
using NativePath = std::wstring;

// On Windows wchar_t is 16 bits wide, so UTF-16 units carry over one for one, surrogate pairs
// included.
NativePath nativePath(std::string_view path)
{
    const std::u16string wide = fromUtf8(path);
    return {wide.begin(), wide.end()};
}

int statusOf(const NativePath &path, FileStatus &status)
{
    return _wstat64(path.c_str(), &status);
}

std::FILE *openForReading(const NativePath &path)
{
    return _wfopen(path.c_str(), L"rb");
}
#else
using FileStatus = struct stat;
using NativePath = std::string;

NativePath nativePath(std::string_view path)
{
    return NativePath(path);
}

int statusOf(const NativePath &path, FileStatus &status)
{
    return stat(path.c_str(), &status);
}

std::FILE *openForReading(const NativePath &path)
{
    return std::fopen(path.c_str(), "rb");
}
#endif

// Closes the file on the throwing paths as well; unique_ptr does not call it for a null pointer,
// so a failed open does not reach fclose.
struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

} // namespace

void failFileNotFound(std::string_view path)
{
    fail(ErrorCode::FileNotFound, ReportText::FileNotFound, path);
}

void failFileAccess(std::string_view reason, std::string_view path)
{
    throw RuntimeError(ErrorCode::FileAccess, ReportText::FileAccess, {std::string(reason), std::string(path)});
}

void failFileTooLarge(std::string_view path)
{
    fail(ErrorCode::InvalidPicture, ReportText::FileTooLarge, path);
}

std::string readLocalFile(std::string_view path, std::uintmax_t maxSize)
{
    const NativePath file = nativePath(path);
    FileStatus status{};
    if (statusOf(file, status) != 0) {
        // Copied at once, as later library calls may overwrite errno.
        const int error = errno;
        // ENOTDIR arises when a part of the path before the last is a plain file, as in
        // "a.txt/b.jpg"; the file named cannot exist then either.
        if (error == ENOENT || error == ENOTDIR)
            failFileNotFound(path);
        failFileAccess(std::generic_category().message(error), path);
    }
    if ((status.st_mode & S_IFMT) == S_IFDIR)
        fail(ErrorCode::FileAccess, ReportText::Directory, path);
    if ((status.st_mode & S_IFMT) != S_IFREG)
        fail(ErrorCode::FileAccess, ReportText::NotRegularFile, path);
    const auto size = std::uintmax_t(status.st_size);
    // A file of exactly maxSize bytes still passes.
    if (size > maxSize)
        failFileTooLarge(path);

    const std::unique_ptr<std::FILE, FileCloser> in(openForReading(file));
    if (!in)
        fail(ErrorCode::FileAccess, ReportText::CannotOpen, path);
    // Read whole in one go; the file may have shrunk since it was measured.
    std::string bytes(std::size_t(size), '\0');
    // Asks for no more than the measured size, so bytes appended since then are left out.
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), in.get());
    // A short count alone does not tell the end of the file from a failed read; ferror does.
    if (std::ferror(in.get()))
        fail(ErrorCode::FileAccess, ReportText::CannotRead, path);
    // If 1000 bytes were measured and 800 read, this cuts off the 200 zero bytes left at the end.
    bytes.resize(read);
    return bytes;
}

} // namespace forms
