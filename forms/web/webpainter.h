#ifndef FORMS_WEB_WEBPAINTER_H
#define FORMS_WEB_WEBPAINTER_H

#include "painter.h"

namespace forms::web {

// Paints on the window's canvas, clipped to the part being painted.
class WebPainter : public Painter
{
public:
    void fill(const Rect &rect, const std::optional<Color> &color) override;
    void drawPicture(const Picture &picture, const Rect &target, const Rect &visible) override;
    void drawText(const Rect &rect, std::u16string_view text, const Font *font) override;
    void drawFrame(const Rect &rect) override;
};

} // namespace forms::web

#endif
