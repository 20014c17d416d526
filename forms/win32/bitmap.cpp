/*
 * Owns a DIB section together with the pointer into its pixel memory, which is valid only as long
 * as the section. blank makes the section and of fills one from packed rows. Whoever writes
 * through bits calls pixelsWritten afterwards, since the translucency flag is worked out there and
 * is not updated by the writes themselves.
 */
#include "bitmap.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace forms::win32 {

Bitmap::~Bitmap()
{
    if (m_handle)
        DeleteObject(m_handle);
}

Bitmap::Bitmap(Bitmap &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)),
      m_bits(std::exchange(other.m_bits, nullptr)),
      m_size(std::exchange(other.m_size, SIZE{})),
      m_translucent(other.m_translucent)
{
}

// The swap hands this object's former section to other, whose destructor deletes it; assigning an
// object to itself changes nothing.
Bitmap &Bitmap::operator=(Bitmap &&other) noexcept
{
    std::swap(m_handle, other.m_handle);
    std::swap(m_bits, other.m_bits);
    std::swap(m_size, other.m_size);
    std::swap(m_translucent, other.m_translucent);
    return *this;
}

Bitmap Bitmap::blank(SIZE size)
{
    Bitmap bitmap;
    // The height must be positive here, as its sign is turned round below to choose the row order.
    if (size.cx <= 0 || size.cy <= 0)
        return bitmap;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top-down, as decoders give rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    bitmap.m_handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap.m_handle) {
        bitmap.m_bits = static_cast<std::uint32_t *>(bits);
        bitmap.m_size = size;
    }
    return bitmap;
}

Bitmap Bitmap::of(const std::uint32_t *rows, SIZE size)
{
    Bitmap bitmap = blank(size);
    if (bitmap.isNull())
        return bitmap;
    std::copy(rows, rows + std::size_t(size.cx) * std::size_t(size.cy), bitmap.m_bits);
    bitmap.pixelsWritten();
    return bitmap;
}

void Bitmap::pixelsWritten()
{
    const std::uint32_t *begin = m_bits;
    const std::uint32_t *end = begin + std::size_t(m_size.cx) * std::size_t(m_size.cy);
    // Alpha is the top byte: 0xFF336699 counts as opaque, 0x80000000 as translucent. A null bitmap
    // has a zero size, so the range is empty and the answer false.
    m_translucent = std::any_of(begin, end, [](std::uint32_t pixel) { return pixel >> 24 != 0xFF; });
}

} // namespace forms::win32
