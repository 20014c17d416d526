#include "webpicture.h"
#include "pagefunctions.h"

#include <algorithm>
#include <cmath>

namespace forms::web {

namespace {

// The browser decodes a larger picture at no more than this a side, which
// still fills any box a window can show without visible loss.
constexpr int MaxDecodedSide = 4096;

} // namespace

WebPicture::WebPicture(PictureBytes bytes, const PictureInfo &info)
    : m_bytes(std::move(bytes)), m_info(info)
{
}

WebPicture::~WebPicture()
{
    if (m_handle)
        forms_web_releasePicture(m_handle);
}

int WebPicture::startDecode(int frame, Size size, bool shown)
{
    const PictureFrame &image = m_info.frames[std::size_t(frame)];
    if (shown) {
        const double scale = std::min(1.0, double(MaxDecodedSide) / std::max(image.width, image.height));
        size = {std::max(1, int(std::lround(image.width * scale))), std::max(1, int(std::lround(image.height * scale)))};
    }
    // The browser would choose an image of an icon file of its own accord.
    const std::string single = m_info.frames.size() > 1 ? iconWithImage(m_bytes.view(), frame) : std::string();
    const std::string_view file = single.empty() ? m_bytes.view() : std::string_view(single);
    const int handle = forms_web_startDecode(file.data(), int(file.size()),
                                             std::string(formatRow(m_info.format).mimeType).c_str(), image.width,
                                             image.height, size.width, size.height);
    if (shown)
        m_handle = handle;
    return handle;
}

const WebPicture *WebPicture::of(const Picture &picture)
{
    return dynamic_cast<const WebPicture *>(picture.data());
}

} // namespace forms::web
