#ifndef FORMS_WIN32_WIN32PAINTER_H
#define FORMS_WIN32_WIN32PAINTER_H

#include "painter.h"

#include <windows.h>

namespace forms::win32 {

class FormWindow;

// Paints a form's surface into a device context with GDI.
class Win32Painter : public Painter
{
public:
    Win32Painter(HDC dc, const FormWindow &window);

    void fill(const Rect &rect, const std::optional<Color> &color) override;
    void drawPicture(const Picture &picture, const Rect &target, const Rect &visible) override;
    // How a picture is drawn on any device context, the window's or another.
    static void paintPicture(HDC dc, const Picture &picture, const Rect &target, const Rect &visible);
    void drawText(const Rect &rect, std::u16string_view text, const Font *font) override;
    void drawFrame(const Rect &rect) override;

private:
    HDC m_dc;
    const FormWindow &m_window;
};

} // namespace forms::win32

#endif
