#ifndef FORMS_WIN32_BITMAP_H
#define FORMS_WIN32_BITMAP_H

#include <windows.h>

#include <cstdint>

namespace forms::win32 {

// Pixels as painted: a top-down 32-bit DIB section, premultiplied BGRA, whose
// rows decoders write straight into, so that a picture shown at the size it
// was decoded at lies in memory once.
class Bitmap
{
public:
    Bitmap() = default;
    ~Bitmap();
    Bitmap(Bitmap &&other) noexcept;
    Bitmap &operator=(Bitmap &&other) noexcept;

    // A bitmap of the given size, every pixel zero; null where the system
    // cannot make one.
    static Bitmap blank(SIZE size);
    // A copy of packed rows; null where the system cannot make one.
    static Bitmap of(const std::uint32_t *rows, SIZE size);

    HBITMAP handle() const { return m_handle; }
    SIZE size() const { return m_size; }
    bool isNull() const { return !m_handle; }
    std::uint32_t *bits() { return m_bits; }
    const std::uint32_t *bits() const { return m_bits; }

    // Whether any pixel lets what lies behind show through, and so must be
    // blended rather than copied: told by the pixels themselves, whatever the
    // format, once they are written, as a BMP may carry alpha and a PNG or an
    // icon may have none.
    bool isTranslucent() const { return m_translucent; }
    void pixelsWritten();

private:
    HBITMAP m_handle = nullptr;
    std::uint32_t *m_bits = nullptr;
    SIZE m_size{};
    bool m_translucent = false;
};

} // namespace forms::win32

#endif
