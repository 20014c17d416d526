/*
 * Carries out a form's painting on a device context that it borrows and never releases. Fills,
 * texts and frames go straight to GDI. A picture passes through paintPicture, which takes a bitmap
 * for the target's size and works out which pixels are visible, and then drawBitmap, which blends,
 * copies or stretches them. Fonts and bitmaps are deselected again after use, since their owners
 * keep them.
 */
#include "win32painter.h"
#include "formwindow.h"
#include "picture.h"
#include "widestring.h"
#include "win32picture.h"

#include <cmath>

namespace forms::win32 {

namespace {

RECT toRect(const Rect &rect)
{
    return {rect.x, rect.y, rect.right(), rect.bottom()};
}

// Draws part of a bitmap into a rectangle; pixels with alpha are blended.
void drawBitmap(HDC dc, const Bitmap &bitmap, const RECT &to, const RECT &from)
{
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap.handle());
    const int width = to.right - to.left;
    const int height = to.bottom - to.top;
    const int fromWidth = from.right - from.left;
    const int fromHeight = from.bottom - from.top;
    // Comes first because the blend also scales. It expects colours already multiplied by their
    // alpha; the constant 255 leaves the pixels' own alpha as it is.
    if (bitmap.isTranslucent()) {
        // GDI's own blend, which AlphaBlend forwards to, so that no other library loads at start.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, to.left, to.top, width, height, source, from.left, from.top, fromWidth, fromHeight, blend);
    } else if (width == fromWidth && height == fromHeight) {
        BitBlt(dc, to.left, to.top, width, height, source, from.left, from.top, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        // HALFTONE needs the brush origin set again after the mode, or its pattern may be
        // misaligned.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, to.left, to.top, width, height, source, from.left, from.top, fromWidth, fromHeight, SRCCOPY);
    }
    // A bitmap can be selected into only one context at a time, so it is freed here for the next
    // drawing.
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace

Win32Painter::Win32Painter(HDC dc, const FormWindow &window)
    : m_dc(dc), m_window(window)
{
}

void Win32Painter::fill(const Rect &rect, const std::optional<Color> &color)
{
    // Without a colour the area takes the system's button face.
    HBRUSH brush = CreateSolidBrush(color ? RGB(color->red, color->green, color->blue) : GetSysColor(COLOR_BTNFACE));
    const RECT area = toRect(rect);
    FillRect(m_dc, &area, brush);
    DeleteObject(brush);
}

void Win32Painter::drawPicture(const Picture &picture, const Rect &target, const Rect &visible)
{
    paintPicture(m_dc, picture, target, visible);
}

void Win32Painter::paintPicture(HDC dc, const Picture &picture, const Rect &target, const Rect &visible)
{
    const Win32Picture *data = Win32Picture::of(picture);
    if (!data)
        return;
    // Scaled to its box as it was decoded, not by the system's stretching.
    const Bitmap &bitmap = data->bitmap({target.width, target.height});
    if (bitmap.isNull())
        return;
    // Whole source pixels under the visible part, and where they land.
    const SourceRect from = sourceOf({bitmap.size().cx, bitmap.size().cy}, target, visible);
    // Bitmap pixels per target pixel: 1 where the sizes match, 0.5 where a bitmap 1600 wide is
    // stretched over a box of 3200.
    const double scaleX = double(bitmap.size().cx) / target.width;
    const double scaleY = double(bitmap.size().cy) / target.height;
    // Rounded outwards, so that no visible edge is left unpainted. At a scale of 0.5, an x of 10.5
    // and a width of 20 read pixels 10 to 31, which land at 20 to 62 from the target's left.
    const RECT source{LONG(std::floor(from.x)), LONG(std::floor(from.y)), LONG(std::ceil(from.x + from.width)),
                      LONG(std::ceil(from.y + from.height))};
    const RECT to{target.x + LONG(std::lround(source.left / scaleX)), target.y + LONG(std::lround(source.top / scaleY)),
                  target.x + LONG(std::lround(source.right / scaleX)),
                  target.y + LONG(std::lround(source.bottom / scaleY))};
    drawBitmap(dc, bitmap, to, source);
}

void Win32Painter::drawText(const Rect &rect, std::u16string_view text, const Font *font)
{
    // The window keeps this font for later paints, so it is not deleted here.
    HGDIOBJ old = SelectObject(m_dc, m_window.fontFor(font, text));
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::wstring wide = toWide(text);
    RECT area = toRect(rect);
    // Without DT_WORDBREAK lines end only at the text's own breaks, and what passes the rectangle
    // is clipped.
    DrawTextW(m_dc, wide.c_str(), int(wide.size()), &area, DT_LEFT | DT_TOP | DT_NOPREFIX);
    SelectObject(m_dc, old);
}

void Win32Painter::drawFrame(const Rect &rect)
{
    const RECT area = toRect(rect);
    // The border is one unit wide and lies inside the rectangle; a stock brush needs no deleting.
    FrameRect(m_dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

} // namespace forms::win32
