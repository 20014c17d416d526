#ifndef FORMS_WEB_WEBPICTURECODEC_H
#define FORMS_WEB_WEBPICTURECODEC_H

#include "picturecodec.h"

namespace forms::web {

// Decodes with the browser's own decoders, which run while the program goes
// on: waiting for one gives way to the browser until it has ended.
class WebPictureCodec : public PictureCodec
{
public:
    std::shared_ptr<PictureData> keep(PictureBytes bytes, const PictureInfo &info) override;
    std::unique_ptr<Decode> decode(const std::shared_ptr<PictureData> &picture, const Request &request) override;
    bool decodes(PictureFormat format) const override;
    // CSS pixels, which the browser scales to the screen's own.
    double deviceScale() const override { return 1.0; }
};

} // namespace forms::web

#endif
