#include "win32picture.h"
#include "icondecoder.h"
#include "jpegdecode.h"
#include "picturescale.h"
#include "resampler.h"
#include "rowshrinker.h"
#include "widestring.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace forms {

namespace win32 {

namespace {

constexpr int MaxScaledSide = 2048;

bool covers(SIZE size, SIZE box)
{
    return size.cx >= box.cx && size.cy >= box.cy;
}

// Holds one reference to a COM object and releases it.
template <class T>
class ComPtr
{
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr &) = delete;
    ComPtr &operator=(const ComPtr &) = delete;

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    T **put() { return &m_object; }
    void reset()
    {
        if (m_object)
            m_object->Release();
        m_object = nullptr;
    }

private:
    T *m_object = nullptr;
};

IWICImagingFactory *factory()
{
    // One factory for the program's life; COM is set up by the runtime before any picture.
    static IWICImagingFactory *instance = [] {
        IWICImagingFactory *created = nullptr;
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void **>(&created));
        return created;
    }();
    return instance;
}

// The system's own decoder of a format, where it has one of its own; none
// where the imaging component is to find one for the file.
const CLSID *decoderOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return &CLSID_WICJpegDecoder;
    case PictureFormat::Png:
        return &CLSID_WICPngDecoder;
    case PictureFormat::Gif:
        return &CLSID_WICGifDecoder;
    case PictureFormat::Bmp:
        return &CLSID_WICBmpDecoder;
    case PictureFormat::Ico:
        return &CLSID_WICIcoDecoder;
    case PictureFormat::Tiff:
        return &CLSID_WICTiffDecoder;
    case PictureFormat::WebP:
        break;
    }
    return nullptr;
}

// A decoder reading a file held in memory. The core has told the file's
// format, so the format's decoder is made at once: finding one for the file
// asks every decoder the system has whether it reads it.
class MemoryDecoder
{
public:
    MemoryDecoder(std::string_view bytes, PictureFormat format)
    {
        IWICImagingFactory *wic = factory();
        if (!wic || FAILED(wic->CreateStream(m_stream.put())))
            return;
        auto *data = reinterpret_cast<BYTE *>(const_cast<char *>(bytes.data()));
        if (FAILED(m_stream->InitializeFromMemory(data, DWORD(bytes.size()))))
            return;
        if (const CLSID *decoder = decoderOf(format);
            decoder && SUCCEEDED(CoCreateInstance(*decoder, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                                  reinterpret_cast<void **>(m_decoder.put())))) {
            if (FAILED(m_decoder->Initialize(m_stream.get(), WICDecodeMetadataCacheOnDemand)))
                m_decoder.reset();
            return;
        }
        wic->CreateDecoderFromStream(m_stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, m_decoder.put());
    }

    IWICBitmapDecoder *decoder() const { return m_decoder.get(); }

private:
    ComPtr<IWICStream> m_stream;
    ComPtr<IWICBitmapDecoder> m_decoder;
};

// Rows of the image as premultiplied BGRA, a band at a time. Rows of 24-bit
// colour, as photographs decode, are read as they are and made opaque here:
// the system's converter takes longer over a large picture than its decoder.
class RowReader
{
public:
    explicit RowReader(IWICBitmapFrameDecode *frame)
    {
        WICPixelFormatGUID format{};
        if (SUCCEEDED(frame->GetPixelFormat(&format)) && format == GUID_WICPixelFormat24bppBGR) {
            m_source = frame;
            m_bytesPerPixel = 3;
        } else if (SUCCEEDED(factory()->CreateFormatConverter(m_converter.put()))
                   && SUCCEEDED(m_converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA,
                                                        WICBitmapDitherTypeNone, nullptr, 0,
                                                        WICBitmapPaletteTypeCustom))) {
            m_source = m_converter.get();
        }
        if (m_source && FAILED(m_source->GetSize(&m_width, &m_height)))
            m_source = nullptr;
    }

    bool isValid() const { return m_source && m_width > 0 && m_height > 0; }
    UINT width() const { return m_width; }
    UINT height() const { return m_height; }

    // Reads rows from top on into pixels, which holds count rows.
    bool read(UINT top, UINT count, std::uint32_t *pixels)
    {
        const UINT stride = m_width * m_bytesPerPixel;
        auto *bytes = reinterpret_cast<BYTE *>(pixels);
        const WICRect rect{0, INT(top), INT(m_width), INT(count)};
        if (FAILED(m_source->CopyPixels(&rect, stride, stride * count, bytes)))
            return false;
        if (m_bytesPerPixel == 3) {
            // From the end backwards, as the pixels widen in place.
            for (std::size_t i = std::size_t(m_width) * count; i-- > 0;) {
                const BYTE *pixel = bytes + i * 3;
                pixels[i] = 0xFF000000u | std::uint32_t(pixel[2]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[0];
            }
        }
        return true;
    }

private:
    ComPtr<IWICFormatConverter> m_converter;
    IWICBitmapSource *m_source = nullptr;
    UINT m_bytesPerPixel = 4;
    UINT m_width = 0;
    UINT m_height = 0;
};

bool sameSize(SIZE a, SIZE b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

// A bitmap that a decode fills; the system's failing to make one is running
// out of memory, as a decoder's own buffer failing would be.
Bitmap required(Bitmap bitmap)
{
    if (bitmap.isNull())
        throw std::bad_alloc();
    return bitmap;
}

// An image's rows as they come, a band at a time, into a bitmap of the size
// asked for: written straight into it where the image has that size, so that
// its pixels lie in memory once, else shrunk on the way, so that a large
// image never lies in memory whole.
class BitmapRows : public JpegRows
{
public:
    explicit BitmapRows(SIZE size)
        : m_size(size)
    {
    }

    void begin(Size size) override
    {
        m_width = size.width;
        if (sameSize({size.width, size.height}, m_size))
            m_bitmap = required(Bitmap::blank(m_size));
        else
            m_shrinker.emplace(size, Size{m_size.cx, m_size.cy});
    }

    // How many rows a reader is to give at a time.
    int bandRows() const { return m_shrinker ? m_shrinker->bandRows() : m_size.cy; }

    // Where a reader that fills rows in place is to put the next count rows.
    std::uint32_t *nextRows(int count)
    {
        if (!m_shrinker)
            return m_bitmap.bits() + std::size_t(m_rows) * std::size_t(m_width);
        m_band.resize(std::size_t(m_width) * std::size_t(count));
        return m_band.data();
    }

    void addRows(const std::uint32_t *rows, int count) override
    {
        if (m_shrinker) {
            m_shrinker->addRows(rows, count);
            return;
        }
        count = std::min(count, int(m_size.cy) - m_rows);
        std::uint32_t *target = m_bitmap.bits() + std::size_t(m_rows) * std::size_t(m_width);
        if (count > 0 && rows != target)
            std::copy(rows, rows + std::size_t(count) * std::size_t(m_width), target);
        m_rows += std::max(0, count);
    }

    // The image at the size asked for; null where rows are missing.
    Bitmap finish()
    {
        if (m_shrinker) {
            const std::vector<std::uint32_t> pixels = m_shrinker->finish();
            return pixels.empty() ? Bitmap() : required(Bitmap::of(pixels.data(), m_size));
        }
        if (m_bitmap.isNull() || m_rows < m_size.cy)
            return {};
        m_bitmap.pixelsWritten();
        return std::move(m_bitmap);
    }

private:
    SIZE m_size;
    int m_width = 0;
    int m_rows = 0;
    Bitmap m_bitmap;
    std::optional<RowShrinker> m_shrinker;
    std::vector<std::uint32_t> m_band;
};

// One image of the file at the given size, by the system's decoder. Null
// where it finds the data damaged.
Bitmap decodeFrame(std::string_view bytes, PictureFormat format, int frame, SIZE size)
{
    MemoryDecoder memory(bytes, format);
    ComPtr<IWICBitmapFrameDecode> source;
    if (!memory.decoder() || FAILED(memory.decoder()->GetFrame(UINT(frame), source.put())))
        return {};
    RowReader reader(source.get());
    if (!reader.isValid() || size.cx <= 0 || size.cy <= 0)
        return {};
    BitmapRows rows(size);
    rows.begin({int(reader.width()), int(reader.height())});
    const UINT band = UINT(rows.bandRows());
    for (UINT top = 0; top < reader.height(); top += band) {
        const UINT count = std::min(band, reader.height() - top);
        std::uint32_t *target = rows.nextRows(int(count));
        if (!reader.read(top, count, target))
            return {};
        rows.addRows(target, int(count));
    }
    return rows.finish();
}

// Pixels that the core decoded, at the size asked for.
Bitmap atSize(const std::vector<std::uint32_t> &pixels, Size decoded, SIZE size)
{
    BitmapRows rows(size);
    rows.begin(decoded);
    rows.addRows(pixels.data(), decoded.height);
    return rows.finish();
}

// Pixels at another size, scaled smoothly by the core: the system's own
// scalers take the nearest pixel. Null where the system cannot make it.
Bitmap scaled(const Bitmap &pixels, SIZE size)
{
    if (pixels.isNull() || size.cx <= 0 || size.cy <= 0)
        return {};
    if (sameSize(pixels.size(), size))
        return Bitmap::of(pixels.bits(), size);
    const std::vector<std::uint32_t> rows =
        resample(pixels.bits(), {pixels.size().cx, pixels.size().cy}, {size.cx, size.cy});
    return Bitmap::of(rows.data(), size);
}

} // namespace

Win32Picture::Win32Picture(PictureBytes bytes, const PictureInfo &info)
    : m_bytes(std::move(bytes)),
      m_frames(info.frames),
      m_frame(info.shown),
      m_format(info.format)
{
}

Bitmap Win32Picture::decode(int frame, SIZE size) const
{
    // The core decodes JPEGs and icons' bitmaps itself: quicker than the
    // system's decoders, which the programs then need not load at all, and
    // in less memory. A JPEG wanted at an eighth of each side or less is read
    // from its blocks' means alone; a larger one is shrunk as its rows come,
    // never held whole, or written straight into its bitmap. Other kinds, and
    // a file that the core's decoder finds damaged, go to the system's
    // decoder, whose verdict stands.
    std::vector<std::uint32_t> pixels;
    Size decoded;
    if (m_format == PictureFormat::Jpeg) {
        const PictureFrame &stored = m_frames[std::size_t(frame)];
        const Size eighth = decodeSize(PictureFormat::Jpeg, {stored.width, stored.height}, Size{});
        if (size.cx <= eighth.width && size.cy <= eighth.height) {
            if (decodeJpegEighth(m_bytes.view(), pixels, decoded) == JpegOutcome::Decoded)
                return atSize(pixels, decoded, size);
        } else if (BitmapRows rows(size); decodeJpeg(m_bytes.view(), rows) == JpegOutcome::Decoded) {
            return rows.finish();
        }
    }
    if (m_format == PictureFormat::Ico && decodeIconImage(m_bytes.view(), frame, pixels, decoded) == IconOutcome::Decoded)
        return atSize(pixels, decoded, size);
    return decodeFrame(m_bytes.view(), m_format, frame, size);
}

bool Win32Picture::check(int frame, SIZE size, SIZE box, bool keep) const
{
    // The shown image for a box it covers is decoded at the box's size, and
    // so paints that box as it is.
    const bool forBox = keep && box.cx > 0 && box.cy > 0 && covers(size, box);
    Bitmap decoded = decode(frame, forBox ? box : size);
    if (decoded.isNull())
        return false;
    if (keep)
        m_pixels = std::move(decoded);
    return true;
}

const Bitmap &Win32Picture::bitmap(SIZE shown) const
{
    const PictureFrame &natural = m_frames[std::size_t(m_frame)];
    SIZE size{natural.width, natural.height};
    if (shown.cx > 0 && shown.cy > 0)
        size = shown;
    if (size.cx > MaxScaledSide || size.cy > MaxScaledSide) {
        // A box past any screen takes the picture doubled as often as it fits
        // both, stretched the rest of the way when painted, where a step of a
        // pixel no longer shows: one scaling for every such box, rather than
        // one of a whole screen's pixels each time the box grows.
        size = {natural.width, natural.height};
        while (size.cx * 2 <= std::min(LONG(MaxScaledSide), shown.cx)
               && size.cy * 2 <= std::min(LONG(MaxScaledSide), shown.cy)) {
            size.cx *= 2;
            size.cy *= 2;
        }
    }
    if (!sameSize(m_pixels.size(), size) && !sameSize(m_scaled.size(), size)) {
        const std::optional<Size> sharper = sharperDecode(m_format, {natural.width, natural.height},
                                                          {m_pixels.size().cx, m_pixels.size().cy}, {size.cx, size.cy});
        if (sharper) {
            if (Bitmap decoded = decode(m_frame, {sharper->width, sharper->height}); !decoded.isNull())
                m_pixels = std::move(decoded);
        }
        if (!sameSize(m_pixels.size(), size))
            m_scaled = scaled(m_pixels, size);
    }
    return sameSize(m_pixels.size(), size) ? m_pixels : m_scaled;
}

Bitmap Win32Picture::imageFor(SIZE box) const
{
    const int frame = chooseFrame(m_frames, {box.cx, box.cy}, 1.0);
    if (frame == m_frame && !m_pixels.isNull() && covers(m_pixels.size(), box))
        return scaled(m_pixels, box);
    return decode(frame, box);
}

bool Win32Picture::decodes(PictureFormat format)
{
    // The imaging component decodes every format but WebP on every system the
    // programs run on, and asking would load it before any picture needs it.
    // WebP is asked once: the system's decoders stay as they are while the
    // program runs.
    if (format != PictureFormat::WebP)
        return true;
    static const bool webP = [] {
        ComPtr<IWICBitmapDecoder> decoder;
        IWICImagingFactory *wic = factory();
        return wic && SUCCEEDED(wic->CreateDecoder(GUID_ContainerFormatWebp, nullptr, decoder.put()));
    }();
    return webP;
}

const Win32Picture *Win32Picture::of(const Picture &picture)
{
    return static_cast<const Win32Picture *>(picture.data());
}

} // namespace win32

} // namespace forms
