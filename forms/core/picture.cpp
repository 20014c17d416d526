/*
 * Turns picture bytes, read from a file or built in as a resource, into a Picture. The bytes are
 * inspected first, which gives the format and the size of each image, and then handed to the
 * backend's codec. Both ways in end in the longer decodePicture, which starts the decodes and
 * either gives them to the open batch or waits for them itself.
 */
#include "picture.h"
#include "backend.h"
#include "fileread.h"
#include "picturebatch.h"
#include "picturebytes.h"
#include "picturecodec.h"
#include "pictureinfo.h"
#include "reporttext.h"
#include "runtimeerror.h"

#include <cstdint>
#include <vector>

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
    // Caught here, an empty file gets its own message; the inspection would only say that it is no
    // picture.
    if (bytes.empty())
        throw RuntimeError(ErrorCode::InvalidPicture, ReportText::EmptyFile, {std::string(path)});
    return decodePicture(std::string(path), std::move(bytes));
}

Picture decodePicture(const std::string &name, std::string bytes)
{
    // The inspection only views the bytes, so it must run before the next line moves them away.
    const PictureInfo info = inspectPicture(name, bytes);
    // An empty size tells the decode that the box of the first paint is not known.
    return decodePicture(name, PictureBytes(std::move(bytes)), info, Size{});
}

// Every image in info is decoded, not only the shown one, so damage in an icon's other images is
// reported too.
Picture decodePicture(const std::string &name, PictureBytes bytes, const PictureInfo &info, Size shownAt)
{
    PictureCodec &codec = backend().pictureCodec();
    if (!codec.decodes(info.format))
        refuseFormat(formatName(info.format), name);
    const PictureFrame &shown = info.frames[std::size_t(info.shown)];
    const Size natural{shown.width, shown.height};
    // The codec takes the bytes over here, so nothing below may read them; the sizes come from
    // info.
    std::shared_ptr<PictureData> data = codec.keep(std::move(bytes), info);
    PictureBatch *batch = PictureBatch::current();
    std::vector<PictureBatch::Pending> decodes;
    // Of an animation the first image is the picture, the only one inspected.
    for (int frame = 0; frame < int(info.frames.size()); ++frame) {
        const bool isShown = frame == info.shown;
        const PictureCodec::Request request{
            .frame = frame,
            .size = isShown ? loadSize(info.format, natural, shownAt, codec.deviceScale())
                            : checkSize(info.frames[std::size_t(frame)]),
            .box = isShown ? devicePixels(shownAt, codec.deviceScale()) : Size{},
            .shown = isShown,
            .sideBySide = batch != nullptr,
        };
        decodes.push_back({name, codec.decode(data, request)});
    }
    // With a batch open this returns while decodes may still run, and a damaged picture raises its
    // error from the batch's finish() instead of from here.
    if (batch)
        batch->add(std::move(decodes));
    else
        PictureBatch::finishInOrder(std::move(decodes));
    // The size given is the picture's own, whatever size it was decoded to.
    return Picture(name, natural.width, natural.height, std::move(data));
}

Picture resourcePicture(std::string_view name, std::optional<Size> stretchedOver)
{
    std::optional<PictureBytes> bytes = backend().resourceBytes(name);
    if (!bytes)
        failFileNotFound(name);
    const std::string resource(name);
    const PictureInfo info = inspectPicture(resource, bytes->view());
    const PictureFrame &shown = info.frames[std::size_t(info.shown)];
    const Size shownAt = stretchedOver.value_or(Size{shown.width, shown.height});
    return decodePicture(resource, std::move(*bytes), info, shownAt);
}

} // namespace forms
