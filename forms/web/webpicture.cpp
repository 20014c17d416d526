#include "webpicture.h"
#include "pagefunctions.h"
#include "pictureinfo.h"
#include "platform.h"
#include "reporttext.h"

#include <cmath>
#include <utility>
#include <vector>

namespace forms {

namespace web {

namespace {

// The browser decodes a larger picture at no more than this a side, which
// still fills any box a window can show without visible loss.
constexpr int MaxDecodedSide = 4096;

const char *mediaType(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "image/jpeg";
    case PictureFormat::Png:
        return "image/png";
    case PictureFormat::Gif:
        return "image/gif";
    case PictureFormat::Bmp:
        return "image/bmp";
    case PictureFormat::Ico:
        return "image/x-icon";
    case PictureFormat::WebP:
        return "image/webp";
    case PictureFormat::Tiff:
        break;
    }
    return nullptr;
}

// The pictures whose decode has started and not been waited for, by handle.
struct Decoding
{
    bool batched = false;
    std::vector<std::pair<int, std::string>> pending;
};

Decoding &decoding()
{
    static Decoding state;
    return state;
}

// Waits for the pending decodes and refuses the first damaged picture.
void finishDecodes()
{
    const std::vector<std::pair<int, std::string>> pending = std::exchange(decoding().pending, {});
    if (const int failed = forms_web_finishDecodes()) {
        for (const auto &[handle, name] : pending) {
            if (handle == failed)
                refusePicture(ReportText::Damaged, name);
        }
    }
}

} // namespace

WebPicture::WebPicture(int handle)
    : m_handle(handle)
{
}

WebPicture::~WebPicture()
{
    forms_web_releasePicture(m_handle);
}

const WebPicture *WebPicture::of(const Picture &picture)
{
    return dynamic_cast<const WebPicture *>(picture.data());
}

} // namespace web

// While a window is made, its pictures decode side by side: each decode
// starts at once, and making the window ends by waiting for them all. Every
// other picture is waited for as it is loaded.
void platform::beginWindowPictures()
{
    web::decoding().batched = true;
}

void platform::finishWindowPictures()
{
    web::decoding().batched = false;
    web::finishDecodes();
}

// The browser decodes each picture whole, whatever its box.
Picture platform::decodePicture(const std::string &name, std::string bytes, const PictureInfo &info, Size)
{
    const char *type = web::mediaType(info.format);
    if (!type)
        refuseFormat(formatName(info.format), name);
    if (info.format == PictureFormat::Ico && info.frames.size() > 1)
        bytes = iconWithImage(bytes, info.shown);
    const PictureFrame &shown = info.frames[std::size_t(info.shown)];
    const double scale = std::min(1.0, double(web::MaxDecodedSide) / std::max(shown.width, shown.height));
    const int decodeWidth = std::max(1, int(std::lround(shown.width * scale)));
    const int decodeHeight = std::max(1, int(std::lround(shown.height * scale)));
    const int handle = forms_web_startDecode(bytes.data(), int(bytes.size()), type, shown.width, shown.height,
                                             decodeWidth, decodeHeight);
    auto data = std::make_shared<web::WebPicture>(handle);
    web::decoding().pending.emplace_back(handle, name);
    if (!web::decoding().batched)
        web::finishDecodes();
    return Picture(name, shown.width, shown.height, std::move(data));
}

} // namespace forms
