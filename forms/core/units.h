#ifndef FORMS_UNITS_H
#define FORMS_UNITS_H

#include "geometry.h"

namespace forms {

constexpr double TwipsPerInch = 1440.0;

// The one place where twips become device-independent pixels: 1440 twips per
// inch at the screen's logical DPI, rounded to whole pixels and kept within a
// range that every painting and windowing call can take.
Rect twipsToPixels(double left, double top, double width, double height, double logicalDpi);
double twipsToPixels(double twips, double logicalDpi);

double pixelsToTwips(double pixels, double logicalDpi);

} // namespace forms

#endif
