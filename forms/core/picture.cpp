#include "picture.h"
#include "pictureinfo.h"
#include "platform.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace forms {

namespace {

// No picture file a program shows comes near this; a larger one is refused
// before it is read rather than exhausting memory.
constexpr std::uintmax_t MaxPictureFileSize = 64 * 1024 * 1024;

[[noreturn]] void fail(ErrorCode code, const char *text, std::string_view path)
{
    throw RuntimeError(code, text, {std::string(path)});
}

[[noreturn]] void failAccess(const std::error_code &error, std::string_view path)
{
    throw RuntimeError(ErrorCode::FileAccess, ReportText::FileAccess, {error.message(), std::string(path)});
}

} // namespace

PictureData::~PictureData() = default;

Picture::Picture(std::string name, int width, int height, std::shared_ptr<const PictureData> data)
    : m_name(std::move(name)), m_width(width), m_height(height), m_data(std::move(data))
{
}

Picture LoadPicture(std::string_view path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file{std::u8string_view(reinterpret_cast<const char8_t *>(path.data()), path.size())};
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        fail(ErrorCode::FileNotFound, ReportText::FileNotFound, path);
    if (error)
        failAccess(error, path);
    if (status.type() == fs::file_type::directory)
        fail(ErrorCode::FileAccess, ReportText::Directory, path);
    // Opening a pipe or device would block or never end.
    if (status.type() != fs::file_type::regular)
        fail(ErrorCode::FileAccess, ReportText::NotRegularFile, path);
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        failAccess(error, path);
    if (size == 0)
        fail(ErrorCode::InvalidPicture, ReportText::EmptyFile, path);
    if (size > MaxPictureFileSize)
        fail(ErrorCode::InvalidPicture, ReportText::FileTooLarge, path);

    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail(ErrorCode::FileAccess, ReportText::CannotOpen, path);
    // Read whole in one go; the file may have shrunk since it was measured.
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    if (in.bad())
        fail(ErrorCode::FileAccess, ReportText::CannotRead, path);
    bytes.resize(std::size_t(in.gcount()));
    if (bytes.empty())
        fail(ErrorCode::InvalidPicture, ReportText::EmptyFile, path);
    return decodePicture(std::string(path), std::move(bytes));
}

Picture decodePicture(const std::string &name, std::string bytes)
{
    const PictureInfo info = inspectPicture(name, bytes);
    return platform::decodePicture(name, std::move(bytes), info);
}

Picture resourcePicture(std::string_view name)
{
    std::optional<std::string> bytes = platform::resourceBytes(name);
    if (!bytes)
        fail(ErrorCode::FileNotFound, ReportText::FileNotFound, name);
    return decodePicture(std::string(name), std::move(*bytes));
}

} // namespace forms
