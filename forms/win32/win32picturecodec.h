#ifndef FORMS_WIN32PICTURECODEC_H
#define FORMS_WIN32PICTURECODEC_H

#include "picturecodec.h"

namespace forms::win32 {

// Decodes every format with the Windows Imaging Component, at once.
class Win32PictureCodec : public PictureCodec
{
public:
    bool decodes(PictureFormat format) const override;
    double deviceScale() const override { return 1.0; }
    std::shared_ptr<PictureData> keep(PictureBytes bytes, const PictureInfo &info) override;
    std::unique_ptr<Decode> decode(const std::shared_ptr<PictureData> &picture, const Request &request) override;
};

} // namespace forms::win32

#endif
