#include "fileread.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace forms {

namespace {

[[noreturn]] void fail(ErrorCode code, const char *text, std::string_view path)
{
    throw RuntimeError(code, text, {std::string(path)});
}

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
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file{std::u8string_view(reinterpret_cast<const char8_t *>(path.data()), path.size())};
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        failFileNotFound(path);
    if (error)
        failFileAccess(error.message(), path);
    if (status.type() == fs::file_type::directory)
        fail(ErrorCode::FileAccess, ReportText::Directory, path);
    if (status.type() != fs::file_type::regular)
        fail(ErrorCode::FileAccess, ReportText::NotRegularFile, path);
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        failFileAccess(error.message(), path);
    if (size > maxSize)
        failFileTooLarge(path);

    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail(ErrorCode::FileAccess, ReportText::CannotOpen, path);
    // Read whole in one go; the file may have shrunk since it was measured.
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    if (in.bad())
        fail(ErrorCode::FileAccess, ReportText::CannotRead, path);
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

} // namespace forms
