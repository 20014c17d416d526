#ifndef SHOWNRECT_H
#define SHOWNRECT_H

#include "forms/core/formaccess.h"
#include "forms/form.h"
#include "qtrect.h"

// Where a windowless control lies now in its window's client area, in pixels.
inline QRect shownRect(const forms::Control &control)
{
    return forms::qt::toQRect(forms::FormAccess::surface(control.form())->rectOf(control));
}

#endif
