#ifndef FORMS_UNITS_H
#define FORMS_UNITS_H

namespace forms {

constexpr double TwipsPerInch = 1440.0;

struct PixelRect
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The one place where twips become device-independent pixels: 1440 twips per
// inch at the screen's logical DPI, rounded to whole pixels and kept within a
// range that every painting and windowing call can take.
PixelRect twipsToPixels(double left, double top, double width, double height, double logicalDpi);
double twipsToPixels(double twips, double logicalDpi);

double pixelsToTwips(double pixels, double logicalDpi);

} // namespace forms

#endif
