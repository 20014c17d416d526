#include "win32picture.h"
#include "platform.h"
#include "runtimeerror.h"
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

namespace {

// Refused before decoding: a header may claim dimensions whose pixels would
// not fit in memory.
constexpr long long MaxPixels = 100'000'000;
constexpr UINT MaxSide = 32768;

// Icons are shown at the standard icon size where the file has it.
constexpr LONG IconSize = 32;

// Loading decodes every image of a file at no more than this size: enough to
// find a broken one at once, and quick however large the picture.
constexpr LONG CheckSide = 64;

[[noreturn]] void invalidPicture(const std::string &name, const std::string &reason)
{
    throw RuntimeError(ErrorCode::InvalidPicture, "Invalid picture (" + reason + "): " + name);
}

// A JPEG cut short still decodes, its missing part filled in; only the
// end-of-image marker after the first scan shows that the file is whole.
// Inside the scan data a 0xFF byte is always escaped, so the marker cannot
// appear there by chance.
bool isCutShort(const std::string &bytes, const GUID &format)
{
    if (format != GUID_ContainerFormatJpeg)
        return false;
    const std::size_t scan = bytes.find("\xFF\xDA");
    return scan == std::string::npos || bytes.find("\xFF\xD9", scan) == std::string::npos;
}

LONG distanceFromIconSize(SIZE size)
{
    return std::abs(size.cx - IconSize) + std::abs(size.cy - IconSize);
}

SIZE checkSize(SIZE size)
{
    const double scale = std::min(1.0, double(CheckSide) / double(std::max(size.cx, size.cy)));
    return {std::max(1L, LONG(size.cx * scale)), std::max(1L, LONG(size.cy * scale))};
}

} // namespace

Picture platform::decodePicture(const std::string &name, const std::string &bytes)
{
    if (bytes.size() > MAXDWORD)
        invalidPicture(name, "file too large");
    win32::MemoryDecoder memory(bytes);
    IWICBitmapDecoder *decoder = memory.decoder();
    if (!decoder)
        invalidPicture(name, "not a picture");
    GUID format{};
    decoder->GetContainerFormat(&format);
    if (isCutShort(bytes, format))
        invalidPicture(name, "file cut short");
    UINT frames = 0;
    if (FAILED(decoder->GetFrameCount(&frames)) || frames == 0)
        invalidPicture(name, "no image in the file");

    std::vector<SIZE> sizes;
    int shown = 0;
    for (UINT frame = 0; frame < frames; ++frame) {
        win32::ComPtr<IWICBitmapFrameDecode> source;
        UINT width = 0;
        UINT height = 0;
        if (FAILED(decoder->GetFrame(frame, source.put())) || FAILED(source->GetSize(&width, &height)))
            invalidPicture(name, "unreadable image");
        if (width == 0 || height == 0)
            invalidPicture(name, "empty image");
        if (width > MaxSide || height > MaxSide || (long long)width * height > MaxPixels) {
            invalidPicture(name, "dimensions too large, " + std::to_string(width) + " x " + std::to_string(height));
        }
        const SIZE size{LONG(width), LONG(height)};
        if (win32::decodeFrame(bytes, int(frame), checkSize(size)).isNull())
            invalidPicture(name, "undecodable image");
        sizes.push_back(size);
        if (distanceFromIconSize(size) < distanceFromIconSize(sizes[std::size_t(shown)]))
            shown = int(frame);
    }
    // Only icons carry a mask or an alpha channel among the pictures that layouts hold.
    const bool transparent = format == GUID_ContainerFormatIco || format == GUID_ContainerFormatPng
        || format == GUID_ContainerFormatGif;

    const SIZE natural = sizes[std::size_t(shown)];
    return Picture(name, natural.cx, natural.cy,
                   std::make_shared<win32::Win32Picture>(bytes, std::move(sizes), shown, transparent));
}

Picture platform::resourcePicture(std::string_view name)
{
    const std::wstring resource = win32::utf8ToWide(name);
    HRSRC found = FindResourceW(nullptr, resource.c_str(), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        throw RuntimeError(ErrorCode::FileNotFound, "File not found: " + std::string(name));
    const std::string bytes(static_cast<const char *>(data), SizeofResource(nullptr, found));
    return decodePicture(std::string(name), bytes);
}

} // namespace forms
