/*
 * Hands each paint call on to the page's canvas functions, turning colors, fonts and text into the
 * plain numbers and UTF-8 strings these take. It keeps no state: WebWindow::paint makes a painter
 * between forms_web_beginPaint and forms_web_endPaint.
 */
#include "webpainter.h"
#include "fontcss.h"
#include "pagefunctions.h"
#include "picture.h"
#include "text.h"
#include "webpicture.h"

namespace forms::web {

void WebPainter::fill(const Rect &rect, const std::optional<Color> &color)
{
    // No color goes as -1, which no packed color equals: red 255, green 128, blue 0 gives
    // 16744448.
    const int rgb = color ? (color->red << 16) | (color->green << 8) | color->blue : -1;
    forms_web_fill(rect.x, rect.y, rect.width, rect.height, rgb);
}

void WebPainter::drawPicture(const Picture &picture, const Rect &target, const Rect &visible)
{
    // Null for a picture without data or with data of another kind; nothing is drawn then.
    const WebPicture *data = WebPicture::of(picture);
    if (!data)
        return;
    // Only the visible part, in the picture's own pixels.
    const SourceRect from = sourceOf({picture.width(), picture.height()}, target, visible);
    forms_web_drawPicture(data->handle(), from.x, from.y, from.width, from.height, visible.x, visible.y,
                          visible.width, visible.height);
}

void WebPainter::drawText(const Rect &rect, std::u16string_view text, const Font *font)
{
    forms_web_drawText(rect.x, rect.y, rect.width, rect.height, toUtf8(text).c_str(), fontCss(font).c_str());
}

void WebPainter::drawFrame(const Rect &rect)
{
    forms_web_drawFrame(rect.x, rect.y, rect.width, rect.height);
}

} // namespace forms::web
