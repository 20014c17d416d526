#include "units.h"
#include "backend.h"
#include "layout.h"

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// Far beyond any screen, yet small enough that int conversions never overflow.
constexpr double PixelLimit = 1 << 28;

}

double twipsToPixels(double twips, double logicalDpi)
{
    const double pixels = std::nearbyint(twips * logicalDpi / TwipsPerInch);
    if (std::isnan(pixels))
        return 0;
    return std::clamp(pixels, -PixelLimit, PixelLimit);
}

Rect twipsToPixels(double left, double top, double width, double height, double logicalDpi)
{
    // Position and size are rounded each on its own, so a moving control keeps its size.
    return {int(twipsToPixels(left, logicalDpi)), int(twipsToPixels(top, logicalDpi)),
            int(twipsToPixels(width, logicalDpi)), int(twipsToPixels(height, logicalDpi))};
}

double pixelsToTwips(double pixels, double logicalDpi)
{
    return pixels * TwipsPerInch / logicalDpi;
}

Rect pixelRect(double left, double top, double width, double height)
{
    return twipsToPixels(left, top, width, height, backend().logicalDpi());
}

int pixels(double twips)
{
    return int(twipsToPixels(twips, backend().logicalDpi()));
}

double twips(double pixels)
{
    return pixelsToTwips(pixels, backend().logicalDpi());
}

Rect layoutRectInPixels(const ControlLayout &layout)
{
    return pixelRect(layout.left, layout.top, layout.width, layout.height);
}

} // namespace forms
