#include "pngdecoder.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace forms::qt {

namespace {

// The file's bytes as the library reads them, a piece at a time.
struct Source
{
    const QByteArray &bytes;
    qsizetype at = 0;
};

void readBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (qsizetype(length) > source->bytes.size() - source->at)
        png_error(png, "the data ran out");
    std::memcpy(data, source->bytes.constData() + source->at, length);
    source->at += qsizetype(length);
}

// The library reports a fatal error through longjmp to the decode, which gives
// up; warnings, such as of an ancillary chunk it passes over, are dropped.
[[noreturn]] void failDecode(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Everything that lives across the jump back from an error stays outside the
// function that calls setjmp, so that no destructor is skipped.
bool decodeInto(png_structp png, png_infop info, Source &source, QImage &image, std::vector<png_bytep> &rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, readBytes);
    png_read_info(png, info);
    // Every kind of pixel as 8-bit RGBA: palettes and small depths expanded, a
    // transparent colour made alpha (at 16 bits, before those are scaled),
    // grey made RGB. The stored values are shown as they stand, whatever gamma
    // the file notes, as the other platforms' decoders show them.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // QImage's ARGB32 is a 32-bit value a pixel: its bytes lie in the machine's order.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image = QImage(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)), QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    rows.resize(std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        rows[std::size_t(y)] = image.scanLine(y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

QImage decodePng(const QByteArray &bytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failDecode, ignoreWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    Source source{bytes};
    QImage image;
    std::vector<png_bytep> rows;
    const bool decoded = info && decodeInto(png, info, source, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace forms::qt
