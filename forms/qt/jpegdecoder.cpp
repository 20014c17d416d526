#include "jpegdecoder.h"
#include "picturescale.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include <jerror.h>

#include <sys/mman.h>

namespace forms::qt {

namespace {

constexpr int ScaleDenominator = 8;

// The library reports a fatal error by calling error_exit, which must not
// return; it jumps back to the decode, which gives up. Warnings come through
// emit_message: that the data ran out is the one that makes a file cut short
// (the library then makes up the rest in grey).
struct ErrorManager
{
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    bool cutShort = false;
};

[[noreturn]] void exitOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->failed, 1);
}

void noteMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        reinterpret_cast<ErrorManager *>(info->err)->cutShort = true;
}

// Pixels mapped for one image, unmapped when the last copy of it goes.
struct PixelMapping
{
    void *data;
    std::size_t size;
};

void unmapPixels(void *mapping)
{
    const auto *pixels = static_cast<PixelMapping *>(mapping);
    ::munmap(pixels->data, pixels->size);
    delete pixels;
}

// A 32-bit image for the decode. Pixels that span a huge page lie in one where
// the system allows: touching each of hundreds of small pages for the first
// time costs more than decoding a large picture into them.
QImage newImage(int width, int height)
{
#ifdef MADV_HUGEPAGE
    constexpr std::size_t HugePage = 2 << 20;
    constexpr std::size_t SmallPage = 4096;
    const std::size_t bytesPerLine = std::size_t(width) * 4;
    const std::size_t size = (bytesPerLine * std::size_t(height) + SmallPage - 1) / SmallPage * SmallPage;
    if (size >= HugePage) {
        // Mapped with room to start on a huge page's boundary, then trimmed.
        void *mapped = ::mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            const auto first = reinterpret_cast<std::uintptr_t>(mapped);
            const std::uintptr_t start = (first + HugePage - 1) & ~std::uintptr_t(HugePage - 1);
            // Some room is always left after the pixels: the start moved by less than a huge page.
            if (start > first)
                ::munmap(mapped, start - first);
            ::munmap(reinterpret_cast<void *>(start + size), HugePage - (start - first));
            auto *data = reinterpret_cast<uchar *>(start);
            ::madvise(data, size, MADV_HUGEPAGE);
            return QImage(data, width, height, qsizetype(bytesPerLine), QImage::Format_RGB32, unmapPixels,
                          new PixelMapping{data, size});
        }
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

// The inks of a CMYK JPEG as light: Adobe's files store them inverted, full
// ink as 0, others as they are.
QRgb fromCmyk(const JSAMPLE *pixel, bool inverted)
{
    const auto light = [inverted](int ink) { return inverted ? ink : 255 - ink; };
    const int k = light(pixel[3]);
    return qRgb(light(pixel[0]) * k / 255, light(pixel[1]) * k / 255, light(pixel[2]) * k / 255);
}

// Everything that lives across the jump back from an error stays outside the
// function that calls setjmp, so that no destructor is skipped.
bool decodeInto(jpeg_decompress_struct &info, ErrorManager &errors, const QByteArray &bytes, const QSize &atLeast,
                QImage &image, std::vector<JSAMPLE> &inks)
{
    if (setjmp(errors.failed))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.scale_num = (unsigned)scaleNumerator({int(info.image_width), int(info.image_height)},
                                              {atLeast.width(), atLeast.height()}, ScaleDenominator);
    info.scale_denom = ScaleDenominator;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Grey and colour alike come out as the bytes of a 32-bit RGB image, whose
    // order in memory depends on the machine's.
    const J_COLOR_SPACE rgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    info.out_color_space = cmyk ? JCS_CMYK : rgb32;
    jpeg_start_decompress(&info);
    image = newImage(int(info.output_width), int(info.output_height));
    if (image.isNull())
        return false;
    inks.resize(cmyk ? std::size_t(info.output_width) * 4 : 0);
    while (info.output_scanline < info.output_height) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(int(info.output_scanline)));
        JSAMPROW row = cmyk ? inks.data() : reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&info, &row, 1);
        for (std::size_t x = 0; cmyk && x < info.output_width; ++x)
            line[x] = fromCmyk(&inks[x * 4], info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

JpegDecode decodeJpeg(const QByteArray &bytes, const QSize &atLeast)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = exitOnError;
    errors.manager.emit_message = noteMessage;
    JpegDecode decode;
    std::vector<JSAMPLE> inks;
    const bool decoded = decodeInto(info, errors, bytes, atLeast, decode.image, inks);
    jpeg_destroy_decompress(&info);
    if (!decoded)
        decode.image = QImage();
    // Data that ran out is what a failure or a grey fill comes of.
    decode.outcome = errors.cutShort ? PictureCodec::Outcome::CutShort
                     : decoded       ? PictureCodec::Outcome::Decoded
                                     : PictureCodec::Outcome::Damaged;
    return decode;
}

} // namespace forms::qt
