#include "webpicturecodec.h"
#include "pagefunctions.h"
#include "webpicture.h"

#include <optional>

namespace forms {

namespace web {

namespace {

// A decode in the page. A check's pixels are let go once it has ended; the
// shown image's stay with its picture.
class PageDecode : public PictureCodec::Decode
{
public:
    PageDecode(int handle, bool shown)
        : m_handle(handle), m_shown(shown)
    {
    }

    ~PageDecode() override
    {
        if (!m_shown)
            forms_web_releasePicture(m_handle);
    }

    PageDecode(const PageDecode &) = delete;
    PageDecode &operator=(const PageDecode &) = delete;

    PictureCodec::Outcome wait() override
    {
        if (!m_outcome)
            m_outcome = forms_web_finishDecode(m_handle) ? PictureCodec::Outcome::Decoded
                                                         : PictureCodec::Outcome::Damaged;
        return *m_outcome;
    }

private:
    int m_handle;
    bool m_shown;
    std::optional<PictureCodec::Outcome> m_outcome;
};

} // namespace

// Browsers do not decode TIFF.
bool WebPictureCodec::decodes(PictureFormat format) const
{
    return format != PictureFormat::Tiff;
}

std::shared_ptr<PictureData> WebPictureCodec::keep(PictureBytes bytes, const PictureInfo &info)
{
    return std::make_shared<WebPicture>(std::move(bytes), info);
}

std::unique_ptr<PictureCodec::Decode> WebPictureCodec::decode(const std::shared_ptr<PictureData> &picture,
                                                              const Request &request)
{
    auto &kept = static_cast<WebPicture &>(*picture);
    return std::make_unique<PageDecode>(kept.startDecode(request.frame, request.size, request.shown),
                                        request.shown);
}

} // namespace web
} // namespace forms
