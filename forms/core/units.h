#ifndef FORMS_UNITS_H
#define FORMS_UNITS_H

#include "geometry.h"

namespace forms {

struct ControlLayout;

constexpr double TwipsPerInch = 1440.0;

// The one place where twips become device-independent pixels: 1440 twips per
// inch at the screen's logical DPI, rounded to whole pixels and kept within a
// range that every painting and windowing call can take.
Rect twipsToPixels(double left, double top, double width, double height, double logicalDpi);
double twipsToPixels(double twips, double logicalDpi);

double pixelsToTwips(double pixels, double logicalDpi);

// The same at the backend's logical DPI, for the window being made or shown.
Rect pixelRect(double left, double top, double width, double height);
int pixels(double twips);
double twips(double pixels);
// Where a control lies as stored, in pixels.
Rect layoutRectInPixels(const ControlLayout &layout);

} // namespace forms

#endif
