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
#include <optional>
#include <utility>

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
    MemoryDecoder(const std::string &bytes, PictureFormat format)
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

// The pixels of one image of the file at the given size, premultiplied BGRA.
// The decoders of this system cannot be asked for less than the whole image,
// so its rows are read a band at a time and shrunk as they come, and the
// image's own size never lies in memory as pixels of ours. Empty where the
// decoder finds the data damaged.
Pixels decodeFrame(const std::string &bytes, PictureFormat format, int frame, SIZE size)
{
    MemoryDecoder memory(bytes, format);
    ComPtr<IWICBitmapFrameDecode> source;
    if (!memory.decoder() || FAILED(memory.decoder()->GetFrame(UINT(frame), source.put())))
        return {};
    RowReader reader(source.get());
    if (!reader.isValid() || size.cx <= 0 || size.cy <= 0)
        return {};
    RowShrinker shrinker({int(reader.width()), int(reader.height())}, {size.cx, size.cy});
    const UINT band = UINT(shrinker.bandRows());
    std::vector<std::uint32_t> rows(std::size_t(reader.width()) * band);
    for (UINT top = 0; top < reader.height(); top += band) {
        const UINT count = std::min(band, reader.height() - top);
        if (!reader.read(top, count, rows.data()))
            return {};
        shrinker.addRows(rows.data(), int(count));
    }
    return {size, shrinker.finish()};
}

// Pixels that the core decoded, at the size asked for.
Pixels atSize(std::vector<std::uint32_t> pixels, Size decoded, SIZE size)
{
    if (decoded.width == size.cx && decoded.height == size.cy)
        return {size, std::move(pixels)};
    RowShrinker shrinker(decoded, {size.cx, size.cy});
    shrinker.addRows(pixels.data(), decoded.height);
    return {size, shrinker.finish()};
}

// A JPEG's rows, shrunk to the size asked for as they come.
class ShrunkRows : public JpegRows
{
public:
    explicit ShrunkRows(SIZE size)
        : m_size(size)
    {
    }

    void begin(Size size) override { m_shrinker.emplace(size, Size{m_size.cx, m_size.cy}); }
    void addRows(const std::uint32_t *rows, int count) override { m_shrinker->addRows(rows, count); }

    Pixels finish() { return {m_size, m_shrinker ? m_shrinker->finish() : std::vector<std::uint32_t>()}; }

private:
    SIZE m_size;
    std::optional<RowShrinker> m_shrinker;
};

// Pixels at the given size as a bitmap to paint, scaled smoothly by the core:
// the system's own scalers take the nearest pixel.
Bitmap bitmapOf(const Pixels &pixels, SIZE size)
{
    if (pixels.bgra.empty() || size.cx <= 0 || size.cy <= 0)
        return {};
    std::vector<std::uint32_t> scaled;
    const std::uint32_t *rows = pixels.bgra.data();
    if (size.cx != pixels.size.cx || size.cy != pixels.size.cy) {
        scaled = resample(rows, {pixels.size.cx, pixels.size.cy}, {size.cx, size.cy});
        rows = scaled.data();
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top-down, as the pixels lie
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!handle)
        return {};
    const std::size_t count = std::size_t(size.cx) * std::size_t(size.cy);
    std::copy(rows, rows + count, static_cast<std::uint32_t *>(bits));
    // Told by the pixels themselves, whatever the format: a BMP may carry
    // alpha, and a PNG or an icon may have none.
    const bool translucent = std::any_of(rows, rows + count, [](std::uint32_t pixel) { return pixel >> 24 != 0xFF; });
    return Bitmap(handle, size, translucent);
}

} // namespace

Bitmap::Bitmap(HBITMAP handle, SIZE size, bool translucent)
    : m_handle(handle), m_size(size), m_translucent(translucent)
{
}

Bitmap::~Bitmap()
{
    if (m_handle)
        DeleteObject(m_handle);
}

Bitmap::Bitmap(Bitmap &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_size(other.m_size), m_translucent(other.m_translucent)
{
}

Bitmap &Bitmap::operator=(Bitmap &&other) noexcept
{
    std::swap(m_handle, other.m_handle);
    std::swap(m_size, other.m_size);
    std::swap(m_translucent, other.m_translucent);
    return *this;
}

Win32Picture::Win32Picture(std::string bytes, const PictureInfo &info)
    : m_bytes(std::move(bytes)),
      m_frames(info.frames),
      m_frame(info.shown),
      m_format(info.format)
{
}

Pixels Win32Picture::decode(int frame, SIZE size) const
{
    // The core decodes JPEGs and icons' bitmaps itself: quicker than the
    // system's decoders, which the programs then need not load at all, and
    // in less memory. A JPEG wanted at an eighth of each side or less is read
    // from its blocks' means alone; a larger one is shrunk as its rows come,
    // never held whole. Other kinds, and a file that the core's decoder finds
    // damaged, go to the system's decoder, whose verdict stands.
    std::vector<std::uint32_t> pixels;
    Size decoded;
    if (m_format == PictureFormat::Jpeg) {
        const PictureFrame &stored = m_frames[std::size_t(frame)];
        const Size eighth = decodeSize(PictureFormat::Jpeg, {stored.width, stored.height}, Size{});
        if (size.cx <= eighth.width && size.cy <= eighth.height) {
            if (decodeJpegEighth(m_bytes, pixels, decoded) == JpegOutcome::Decoded)
                return atSize(std::move(pixels), decoded, size);
        } else if (ShrunkRows rows(size); decodeJpeg(m_bytes, rows) == JpegOutcome::Decoded) {
            return rows.finish();
        }
    }
    if (m_format == PictureFormat::Ico && decodeIconImage(m_bytes, frame, pixels, decoded) == IconOutcome::Decoded)
        return atSize(std::move(pixels), decoded, size);
    return decodeFrame(m_bytes, m_format, frame, size);
}

bool Win32Picture::check(int frame, SIZE size, SIZE box, bool keep) const
{
    // The shown image for a box it covers goes straight to the box's size,
    // made ready for that paint.
    const bool forBox = keep && box.cx > 0 && box.cy > 0 && covers(size, box);
    Pixels decoded = decode(frame, forBox ? box : size);
    if (decoded.bgra.empty())
        return false;
    if (keep) {
        m_pixels = std::move(decoded);
        if (forBox)
            m_bitmap = bitmapOf(m_pixels, box);
    }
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
    if (m_bitmap.isNull() || m_bitmap.size().cx != size.cx || m_bitmap.size().cy != size.cy) {
        const std::optional<Size> sharper = sharperDecode(m_format, {natural.width, natural.height},
                                                          {m_pixels.size.cx, m_pixels.size.cy}, {size.cx, size.cy});
        if (sharper) {
            if (Pixels decoded = decode(m_frame, {sharper->width, sharper->height});
                !decoded.bgra.empty())
                m_pixels = std::move(decoded);
        }
        m_bitmap = bitmapOf(m_pixels, size);
    }
    return m_bitmap;
}

Bitmap Win32Picture::imageFor(SIZE box) const
{
    const int frame = chooseFrame(m_frames, {box.cx, box.cy}, 1.0);
    if (frame == m_frame && !m_pixels.bgra.empty() && covers(m_pixels.size, box))
        return bitmapOf(m_pixels, box);
    return bitmapOf(decode(frame, box), box);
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
