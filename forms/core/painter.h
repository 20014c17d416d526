#ifndef FORMS_PAINTER_H
#define FORMS_PAINTER_H

#include "geometry.h"
#include "layout.h"

#include <optional>
#include <string_view>

namespace forms {

class Picture;

// What a backend draws with when the surface paints a window: each call
// clipped to the part being painted.
class Painter
{
public:
    virtual ~Painter();

    // A colour, or the system's colour of a window's face when there is none.
    virtual void fill(const Rect &rect, const std::optional<Color> &color) = 0;
    // The picture scaled over target, of which only visible is drawn; a target
    // of the picture's own size shows it as it is.
    virtual void drawPicture(const Picture &picture, const Rect &target, const Rect &visible) = 0;
    // A line of text from the top left of rect, in the system's text colour.
    virtual void drawText(const Rect &rect, std::u16string_view text, const Font *font) = 0;
    // A one-pixel black frame just inside rect.
    virtual void drawFrame(const Rect &rect) = 0;
};

} // namespace forms

#endif
