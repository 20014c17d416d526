#include "win32picture.h"
#include "pictureinfo.h"
#include "platform.h"
#include "reporttext.h"
#include "widestring.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdlib>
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
    Bitmap bitmap(handle, size);
    const UINT stride = UINT(size.cx) * 4;
    if (FAILED(pixels->CopyPixels(nullptr, stride, stride * UINT(size.cy), static_cast<BYTE *>(bits))))
        return {};
    return bitmap;
}

} // namespace

Bitmap::Bitmap(HBITMAP handle, SIZE size)
    : m_handle(handle), m_size(size)
{
}

Bitmap::~Bitmap()
{
    if (m_handle)
        DeleteObject(m_handle);
}

Bitmap::Bitmap(Bitmap &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_size(other.m_size)
{
}

Bitmap &Bitmap::operator=(Bitmap &&other) noexcept
{
    std::swap(m_handle, other.m_handle);
    std::swap(m_size, other.m_size);
    return *this;
}

Win32Picture::Win32Picture(std::string bytes, std::vector<SIZE> frameSizes, int frame, bool transparent)
    : m_bytes(std::move(bytes)), m_frameSizes(std::move(frameSizes)), m_frame(frame), m_transparent(transparent)
{
}

const Bitmap &Win32Picture::bitmap(SIZE shown) const
{
    const SIZE natural = m_frameSizes[std::size_t(m_frame)];
    SIZE size = natural;
    if (shown.cx > 0 && shown.cy > 0)
        size = {std::min(shown.cx, natural.cx), std::min(shown.cy, natural.cy)};
    if (m_bitmap.isNull() || m_bitmap.size().cx != size.cx || m_bitmap.size().cy != size.cy)
        m_bitmap = decodeFrame(m_bytes, m_frame, size);
    return m_bitmap;
}

Bitmap Win32Picture::fittingBitmap(int side) const
{
    int best = -1;
    int smallest = 0;
    for (int frame = 0; frame < int(m_frameSizes.size()); ++frame) {
        const SIZE size = m_frameSizes[std::size_t(frame)];
        const SIZE least = m_frameSizes[std::size_t(smallest)];
        if (size.cx * size.cy < least.cx * least.cy)
            smallest = frame;
        if (size.cx <= side && size.cy <= side) {
            const SIZE chosen = best < 0 ? SIZE{} : m_frameSizes[std::size_t(best)];
            if (size.cx * size.cy > chosen.cx * chosen.cy)
                best = frame;
        }
    }
    const int frame = best >= 0 ? best : smallest;
    return decodeFrame(m_bytes, frame, m_frameSizes[std::size_t(frame)]);
}

const Win32Picture *Win32Picture::of(const Picture &picture)
{
    return static_cast<const Win32Picture *>(picture.data());
}

} // namespace win32

// Each picture is checked as it is loaded.
void platform::beginWindowPictures()
{
}

void platform::finishWindowPictures()
{
}

Picture platform::decodePicture(const std::string &name, std::string bytes, const PictureInfo &info, Size)
{
    // A system without the format's codec cannot show it.
    if (!win32::MemoryDecoder(bytes).decoder())
        refuseFormat(formatName(info.format), name);
    // Of an animation the first image is the picture, the only one inspected.
    std::vector<SIZE> sizes;
    for (const PictureFrame &frame : info.frames) {
        const Size check = checkSize(frame);
        if (win32::decodeFrame(bytes, int(sizes.size()), {check.width, check.height}).isNull())
            refusePicture(ReportText::Damaged, name);
        sizes.push_back({LONG(frame.width), LONG(frame.height)});
    }
    // Only these carry a mask or an alpha channel.
    const bool transparent = info.format == PictureFormat::Ico || info.format == PictureFormat::Png
        || info.format == PictureFormat::Gif || info.format == PictureFormat::WebP
        || info.format == PictureFormat::Tiff;
    const SIZE natural = sizes[std::size_t(info.shown)];
    return Picture(name, natural.cx, natural.cy,
                   std::make_shared<win32::Win32Picture>(std::move(bytes), std::move(sizes), info.shown, transparent));
}

} // namespace forms
