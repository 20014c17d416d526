#include "pngdecoder.h"

#include <QtEndian>

#include <png.h>

namespace forms::qt {

QImage decodePng(const QByteArray &bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), png_size_t(bytes.size())))
        return {};
    // QImage's ARGB32 is a 32-bit value a pixel: its bytes lie in the
    // machine's order.
    png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(int(png.width), int(png.height), QImage::Format_ARGB32);
    if (image.isNull()) {
        png_image_free(&png);
        return {};
    }
    if (!png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr))
        return {}; // the library has freed what it held
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace forms::qt
