#include "picture.h"
#include "fileread.h"
#include "pictureinfo.h"
#include "backend.h"
#include "platform.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <cstdint>

namespace forms {

namespace {

// No picture file a program shows comes near this; a larger one is refused
// before it is read rather than exhausting memory.
constexpr std::uintmax_t MaxPictureFileSize = 64 * 1024 * 1024;

} // namespace

PictureData::~PictureData() = default;

Picture::Picture(std::string name, int width, int height, std::shared_ptr<const PictureData> data)
    : m_name(std::move(name)), m_width(width), m_height(height), m_data(std::move(data))
{
}

Picture LoadPicture(std::string_view path)
{
    std::string bytes = backend().readFile(path, MaxPictureFileSize);
    if (bytes.empty())
        throw RuntimeError(ErrorCode::InvalidPicture, ReportText::EmptyFile, {std::string(path)});
    return decodePicture(std::string(path), std::move(bytes));
}

Picture decodePicture(const std::string &name, std::string bytes)
{
    const PictureInfo info = inspectPicture(name, bytes);
    return platform::decodePicture(name, std::move(bytes), info, Size{});
}

Picture resourcePicture(std::string_view name, std::optional<Size> stretchedOver)
{
    std::optional<std::string> bytes = backend().resourceBytes(name);
    if (!bytes)
        failFileNotFound(name);
    const std::string resource(name);
    const PictureInfo info = inspectPicture(resource, *bytes);
    const PictureFrame &shown = info.frames[std::size_t(info.shown)];
    const Size shownAt = stretchedOver.value_or(Size{shown.width, shown.height});
    return platform::decodePicture(resource, std::move(*bytes), info, shownAt);
}

} // namespace forms
