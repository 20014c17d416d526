#include "win32picture.h"
#include "widestring.h"

#include <wincodec.h>

#include <algorithm>
#include <utility>

namespace forms {

namespace win32 {

namespace {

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

// The pixels of one image of the file at the given size, or a null bitmap.
Bitmap decodeFrame(const std::string &bytes, int frame, SIZE size)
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
    if (LONG(width) != size.cx || LONG(height) != size.cy) {
        if (FAILED(factory()->CreateBitmapScaler(scaler.put()))
            || FAILED(scaler->Initialize(converter.get(), UINT(size.cx), UINT(size.cy),
                                         WICBitmapInterpolationModeFant)))
            return {};
        pixels = scaler.get();
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top-down, as WIC gives its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!handle)
        return {};
    const UINT stride = UINT(size.cx) * 4;
    if (FAILED(pixels->CopyPixels(nullptr, stride, stride * UINT(size.cy), static_cast<BYTE *>(bits)))) {
        DeleteObject(handle);
        return {};
    }
    // Told by the pixels themselves, whatever the format: a BMP may carry
    // alpha, and a PNG or an icon may have none.
    const auto *pixel = static_cast<const BYTE *>(bits);
    const std::size_t count = std::size_t(size.cx) * std::size_t(size.cy);
    bool translucent = false;
    for (std::size_t i = 0; i < count && !translucent; ++i)
        translucent = pixel[i * 4 + 3] != 255;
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
    Bitmap decoded = decodeFrame(m_bytes, frame, size);
    if (decoded.isNull())
        return false;
    if (keep)
        m_bitmap = std::move(decoded);
    return true;
}

const Bitmap &Win32Picture::bitmap(SIZE shown) const
{
    const PictureFrame &natural = m_frames[std::size_t(m_frame)];
    SIZE size{natural.width, natural.height};
    if (shown.cx > 0 && shown.cy > 0)
        size = {std::min(shown.cx, size.cx), std::min(shown.cy, size.cy)};
    if (m_bitmap.isNull() || m_bitmap.size().cx != size.cx || m_bitmap.size().cy != size.cy)
        m_bitmap = decodeFrame(m_bytes, m_frame, size);
    return m_bitmap;
}

Bitmap Win32Picture::imageFor(SIZE box) const
{
    const int frame = chooseFrame(m_frames, {box.cx, box.cy}, 1.0);
    return decodeFrame(m_bytes, frame, box);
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
