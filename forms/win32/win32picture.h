#ifndef FORMS_WIN32PICTURE_H
#define FORMS_WIN32PICTURE_H

#include "picture.h"
#include "pictureinfo.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace forms::win32 {

// Pixels decoded for painting: a top-down 32-bit DIB with premultiplied alpha.
class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(HBITMAP handle, SIZE size, bool translucent);
    ~Bitmap();
    Bitmap(Bitmap &&other) noexcept;
    Bitmap &operator=(Bitmap &&other) noexcept;

    HBITMAP handle() const { return m_handle; }
    SIZE size() const { return m_size; }
    bool isNull() const { return !m_handle; }
    // Whether any pixel lets what lies behind show through, and so must be
    // blended rather than copied.
    bool isTranslucent() const { return m_translucent; }

private:
    HBITMAP m_handle = nullptr;
    SIZE m_size{};
    bool m_translucent = false;
};

// One image of a file decoded: premultiplied BGRA, rows top down.
struct Pixels
{
    SIZE size{};
    std::vector<std::uint32_t> bgra;
};

// A picture as its file holds it, its shown image decoded when loaded for the
// box of its first paint where that is known, else at the smallest size the
// core allows. That decode serves every box it covers, scaled down when
// painted; a larger box decodes the image again, at most at its own size. Of
// an icon file it shows the image that the core chooses for the box.
class Win32Picture : public PictureData
{
public:
    Win32Picture(std::string bytes, const PictureInfo &info);

    // Decodes one image of the file, at once, on any thread; the shown
    // image's pixels are kept for painting, and made ready for the box of its
    // first paint where that is known. False when the decoder finds it damaged.
    bool check(int frame, SIZE size, SIZE box, bool keep) const;

    // The shown image's pixels at the size of the given box.
    const Bitmap &bitmap(SIZE shown) const;

    // The image of the file for a box of the given size, at that size.
    Bitmap imageFor(SIZE box) const;

    // Whether the Windows Imaging Component of this system has a decoder of the format.
    static bool decodes(PictureFormat format);

    static const Win32Picture *of(const Picture &picture);

private:
    // One image of the file at the given size.
    Pixels decode(int frame, SIZE size) const;

    std::string m_bytes;
    std::vector<PictureFrame> m_frames;
    int m_frame;
    PictureFormat m_format;
    // The shown image's decoded pixels, and those scaled for the last box.
    mutable Pixels m_pixels;
    mutable Bitmap m_bitmap;
};

} // namespace forms::win32

#endif
