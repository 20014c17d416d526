#include "win32picturecodec.h"
#include "win32picture.h"

namespace forms {

namespace win32 {

bool Win32PictureCodec::decodes(PictureFormat format) const
{
    return Win32Picture::decodes(format);
}

std::shared_ptr<PictureData> Win32PictureCodec::keep(std::string bytes, const PictureInfo &info)
{
    return std::make_shared<Win32Picture>(std::move(bytes), info);
}

std::unique_ptr<PictureCodec::Decode> Win32PictureCodec::decode(const std::shared_ptr<PictureData> &picture,
                                                                const Request &request)
{
    const auto &kept = static_cast<const Win32Picture &>(*picture);
    const bool decoded = kept.check(request.frame, {request.size.width, request.size.height}, request.shown);
    return finished(decoded ? Outcome::Decoded : Outcome::Damaged);
}

} // namespace win32
} // namespace forms
