#ifndef FORMS_QTPICTURECODEC_H
#define FORMS_QTPICTURECODEC_H

#include "picturecodec.h"

namespace forms::qt {

// Decodes JPEGs with the JPEG library itself, those of a window being made on
// other threads, and every other format with Qt's image plugins at once.
class QtPictureCodec : public PictureCodec
{
public:
    bool decodes(PictureFormat format) const override;
    double deviceScale() const override;
    std::shared_ptr<PictureData> keep(PictureBytes bytes, const PictureInfo &info) override;
    std::unique_ptr<Decode> decode(const std::shared_ptr<PictureData> &picture, const Request &request) override;
};

} // namespace forms::qt

#endif
