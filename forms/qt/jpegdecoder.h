#ifndef FORMS_JPEGDECODER_H
#define FORMS_JPEGDECODER_H

#include "picturecodec.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace forms::qt {

// A JPEG decoded by the JPEG library itself, at the smallest of its own
// scales (1/8 to 8/8) that is not below the size asked for: most of a large
// photograph shown in a small box is then never decoded at all.
struct JpegDecode
{
    PictureCodec::Outcome outcome = PictureCodec::Outcome::Damaged;
    QImage image;
};

// Whatever the JPEG's colour space, the image is 32-bit RGB.
JpegDecode decodeJpeg(const QByteArray &bytes, const QSize &atLeast);

} // namespace forms::qt

#endif
