#ifndef SHOWNRECT_H
#define SHOWNRECT_H

#include "forms/core/form.h"

#include <QRect>

// Where a windowless control lies now in its window's client area, in pixels.
inline QRect shownRect(const forms::Control &control)
{
    const forms::Rect rect = control.form().surface()->rectOf(control);
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

#endif
