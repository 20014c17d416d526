#ifndef FORMS_QTRECT_H
#define FORMS_QTRECT_H

#include "geometry.h"

#include <QRect>

namespace forms::qt {

// The core's rectangles and Qt's: both in device-independent pixels.
inline QRect toQRect(const Rect &rect)
{
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

inline Rect fromQRect(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace forms::qt

#endif
