#ifndef FORMS_WIN32PICTURE_H
#define FORMS_WIN32PICTURE_H

#include "picture.h"

#include <windows.h>

#include <string>
#include <vector>

namespace forms::win32 {

// Pixels decoded for painting: a top-down 32-bit DIB with premultiplied alpha.
class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(HBITMAP handle, SIZE size);
    ~Bitmap();
    Bitmap(Bitmap &&other) noexcept;
    Bitmap &operator=(Bitmap &&other) noexcept;

    HBITMAP handle() const { return m_handle; }
    SIZE size() const { return m_size; }
    bool isNull() const { return !m_handle; }

private:
    HBITMAP m_handle = nullptr;
    SIZE m_size{};
};

// A picture as its file holds it, checked when loaded and decoded when shown:
// at the size it is shown where that is smaller than its own, so that a large
// photograph in a small box costs no more than the box. For icons it keeps the
// size of every image the file holds, so that a button can take the one that fits.
class Win32Picture : public PictureData
{
public:
    Win32Picture(std::string bytes, std::vector<SIZE> frameSizes, int frame, bool transparent);

    // Whether the pixels have an alpha channel worth blending.
    bool isTransparent() const { return m_transparent; }

    // The shown image's pixels for a box of the given size.
    const Bitmap &bitmap(SIZE shown) const;
    const Bitmap &bitmap() const { return bitmap(m_frameSizes[std::size_t(m_frame)]); }

    // The largest image of the file that fits in a square of the given side,
    // or the smallest when none does.
    Bitmap fittingBitmap(int side) const;

    static const Win32Picture *of(const Picture &picture);

private:
    std::string m_bytes;
    std::vector<SIZE> m_frameSizes;
    int m_frame;
    bool m_transparent;
    // The last decoded pixels, kept while the box keeps its size.
    mutable Bitmap m_bitmap;
};

} // namespace forms::win32

#endif
