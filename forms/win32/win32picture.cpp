#include "win32picture.h"
#include "resampler.h"
#include "widestring.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace forms {

namespace win32 {

namespace {

constexpr int MaxScaledSide = 2048;

// Holds one reference to a COM object and releases it.
template <class T>
class ComPtr
{
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (m_object)
            m_object->Release();
    }
    ComPtr(const ComPtr &) = delete;
    ComPtr &operator=(const ComPtr &) = delete;

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    T **put() { return &m_object; }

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

// A decoder reading a file held in memory.
class MemoryDecoder
{
public:
    explicit MemoryDecoder(const std::string &bytes)
    {
        IWICImagingFactory *wic = factory();
        if (!wic || FAILED(wic->CreateStream(m_stream.put())))
            return;
        auto *data = reinterpret_cast<BYTE *>(const_cast<char *>(bytes.data()));
        if (FAILED(m_stream->InitializeFromMemory(data, DWORD(bytes.size()))))
            return;
        wic->CreateDecoderFromStream(m_stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, m_decoder.put());
    }

    IWICBitmapDecoder *decoder() const { return m_decoder.get(); }

private:
    ComPtr<IWICStream> m_stream;
    ComPtr<IWICBitmapDecoder> m_decoder;
};

// The pixels of one image of the file, premultiplied BGRA: at its own size,
// or, for a picture whose own size would take more memory than a picture may,
// at the given size through the decoder's own scaling (a JPEG decoder's
// eighths). Empty where the decoder finds the data damaged.
Pixels decodeFrame(const std::string &bytes, int frame, SIZE size)
{
    MemoryDecoder memory(bytes);
    ComPtr<IWICBitmapFrameDecode> source;
    if (!memory.decoder() || FAILED(memory.decoder()->GetFrame(UINT(frame), source.put())))
        return {};
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory()->CreateFormatConverter(converter.put()))
        || FAILED(converter->Initialize(source.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                        nullptr, 0, WICBitmapPaletteTypeCustom)))
        return {};
    IWICBitmapSource *pixels = converter.get();
    UINT width = 0;
    UINT height = 0;
    converter->GetSize(&width, &height);
    ComPtr<IWICBitmapScaler> scaler;
    if (!withinBudget({int(width), int(height)})) {
        if (FAILED(factory()->CreateBitmapScaler(scaler.put()))
            || FAILED(scaler->Initialize(converter.get(), UINT(size.cx), UINT(size.cy),
                                         WICBitmapInterpolationModeFant)))
            return {};
        pixels = scaler.get();
        width = UINT(size.cx);
        height = UINT(size.cy);
    }
    Pixels decoded{{LONG(width), LONG(height)}, std::vector<std::uint32_t>(std::size_t(width) * height)};
    const UINT stride = width * 4;
    if (decoded.bgra.empty()
        || FAILED(pixels->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE *>(decoded.bgra.data()))))
        return {};
    return decoded;
}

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

const GUID &containerOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return GUID_ContainerFormatJpeg;
    case PictureFormat::Png:
        return GUID_ContainerFormatPng;
    case PictureFormat::Gif:
        return GUID_ContainerFormatGif;
    case PictureFormat::Bmp:
        return GUID_ContainerFormatBmp;
    case PictureFormat::Ico:
        return GUID_ContainerFormatIco;
    case PictureFormat::WebP:
        return GUID_ContainerFormatWebp;
    case PictureFormat::Tiff:
        break;
    }
    return GUID_ContainerFormatTiff;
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
      m_frame(info.shown)
{
}

bool Win32Picture::check(int frame, SIZE size, bool keep) const
{
    Pixels decoded = decodeFrame(m_bytes, frame, size);
    if (decoded.bgra.empty())
        return false;
    if (keep) {
        // Decoded now, and made ready for the box of its first paint, so
        // that painting finds it done.
        m_pixels = std::move(decoded);
        m_bitmap = bitmapOf(m_pixels, size);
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
        if (m_pixels.bgra.empty())
            m_pixels = decodeFrame(m_bytes, m_frame, size);
        m_bitmap = bitmapOf(m_pixels, size);
    }
    return m_bitmap;
}

Bitmap Win32Picture::imageFor(SIZE box) const
{
    const int frame = chooseFrame(m_frames, {box.cx, box.cy}, 1.0);
    if (frame == m_frame && !m_pixels.bgra.empty())
        return bitmapOf(m_pixels, box);
    return bitmapOf(decodeFrame(m_bytes, frame, box), box);
}

bool Win32Picture::decodes(PictureFormat format)
{
    ComPtr<IWICBitmapDecoder> decoder;
    IWICImagingFactory *wic = factory();
    return wic && SUCCEEDED(wic->CreateDecoder(containerOf(format), nullptr, decoder.put()));
}

const Win32Picture *Win32Picture::of(const Picture &picture)
{
    return static_cast<const Win32Picture *>(picture.data());
}

} // namespace win32

} // namespace forms
