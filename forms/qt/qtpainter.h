/*
 * Draws fills, pictures, text and frames through a borrowed QPainter, with the widget supplying
 * fallback colours.
 */
#ifndef FORMS_QTPAINTER_H
#define FORMS_QTPAINTER_H

#include "painter.h"

class QPainter;
class QWidget;

namespace forms::qt {

// Paints a form's surface on a widget, in device-independent pixels.
class QtPainter : public Painter
{
public:
    QtPainter(QPainter &painter, const QWidget &widget);

    void fill(const Rect &rect, const std::optional<Color> &color) override;
    void drawPicture(const Picture &picture, const Rect &target, const Rect &visible) override;
    void drawText(const Rect &rect, std::u16string_view text, const Font *font) override;
    // The outline stays inside rect: Qt draws a one-pixel outline one wider than asked, so 10 is
    // passed as 9.
    void drawFrame(const Rect &rect) override;

private:
    QPainter &m_painter;
    const QWidget &m_widget;
};

} // namespace forms::qt

#endif
