#ifndef FORMS_WIN32PICTURE_H
#define FORMS_WIN32PICTURE_H

#include "bitmap.h"
#include "picture.h"
#include "picturebytes.h"
#include "pictureinfo.h"

#include <windows.h>

#include <vector>

namespace forms::win32 {

// A picture as its file holds it, its shown image decoded when loaded for the
// box of its first paint where that is known, else at the smallest size the
// core allows. That decode serves every box it covers, scaled down when
// painted; a larger box decodes the image again, at most at its own size. Of
// an icon file it shows the image that the core chooses for the box.
class Win32Picture : public PictureData
{
public:
    Win32Picture(PictureBytes bytes, const PictureInfo &info);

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
    // One image of the file at the given size; null where the decoder finds
    // it damaged.
    Bitmap decode(int frame, SIZE size) const;

    PictureBytes m_bytes;
    std::vector<PictureFrame> m_frames;
    int m_frame;
    PictureFormat m_format;
    // The shown image as decoded, which paints a box of its own size, and a
    // copy scaled for the last box of another.
    mutable Bitmap m_pixels;
    mutable Bitmap m_scaled;
};

} // namespace forms::win32

#endif
