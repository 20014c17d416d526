/*
 * Measures and paints a label straight from its layout, keeping no state of its own.
 */
#include "label.h"
#include "layout.h"
#include "painter.h"
#include "surface.h"
#include "units.h"

namespace forms {

Label::Label(Form &form, const ControlLayout &layout)
    : Control(form, layout.name, &layout)
{
}

Rect Label::surfaceRect(const SurfaceHost &host) const
{
    Rect rect = layoutRectInPixels(layout());
    // The layout's corner stays, but its stored width and height give way to the size the host
    // measures for the caption in the label's font.
    if (layout().autoSize) {
        const Size text = host.textSize(layout().caption, layout().font);
        rect.width = text.width;
        rect.height = text.height;
    }
    return rect;
}

void Label::paint(Painter &painter, const Rect &rect, const Rect &exposed) const
{
    if (rect.intersected(exposed).isEmpty())
        return;
    // The background goes first, as it would cover the text.
    if (layout().hasBackColor)
        painter.fill(rect.intersected(exposed), layout().backColor);
    painter.drawText(rect, layout().caption, layout().font);
}

} // namespace forms
