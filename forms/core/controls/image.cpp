/*
 * Keeps an image's box in the form's own units, converts it to pixels when asked, and paints the
 * picture and then its border. With Stretch the picture fits the box; without it pictureAssigned()
 * fits the box to the picture.
 */
#include "image.h"
#include "form.h"
#include "layout.h"
#include "painter.h"
#include "units.h"

namespace forms {

// With 15 twips per unit, a layout left of 120 is held as 8, and pixelRect() multiplies it back to
// 120 twips. The body relies on the four measures being set already, as pixelRect() reads them.
Image::Image(Form &form, const ControlLayout &layout)
    : Control(form, layout.name, &layout),
      Left(*this, "Left", FloatProperty::Kind::Position, float(layout.left / form.twipsPerUnitX())),
      Top(*this, "Top", FloatProperty::Kind::Position, float(layout.top / form.twipsPerUnitY())),
      Width(*this, "Width", FloatProperty::Kind::Size, float(layout.width / form.twipsPerUnitX())),
      Height(*this, "Height", FloatProperty::Kind::Size, float(layout.height / form.twipsPerUnitY())),
      Picture(*this, "Picture")
{
    // Only a stretched picture is requested at the box's pixel size; the other kind has to arrive
    // in its own size, from which the box is taken.
    if (!layout.picture.empty())
        Picture.assign(resourcePicture(layout.picture, stretch() ? std::optional(pixelRect().size()) : std::nullopt));
}

bool Image::stretch() const
{
    return layout().stretch;
}

bool Image::hasBorder() const
{
    return layout().borderStyle == 1;
}

Rect Image::pixelRect() const
{
    const double unitX = form().twipsPerUnitX();
    const double unitY = form().twipsPerUnitY();
    return forms::pixelRect(double(Left.value()) * unitX, double(Top.value()) * unitY,
                            double(Width.value()) * unitX, double(Height.value()) * unitY);
}

Rect Image::surfaceRect(const SurfaceHost &) const
{
    return pixelRect();
}

void Image::paint(Painter &painter, const Rect &rect, const Rect &exposed) const
{
    if (const forms::Picture &picture = Picture.value(); !picture.isNull()) {
        // Without Stretch a picture shows at its own size, whatever the box.
        const Rect target = stretch() ? rect : Rect{rect.x, rect.y, picture.width(), picture.height()};
        // The target stays whole and only the visible part is cut down: a target 100 wide at x 0,
        // exposed from x 60 on, gives a visible width of 40.
        if (const Rect visible = target.intersected(exposed); !visible.isEmpty())
            painter.drawPicture(picture, target, visible);
    }
    // Drawn after the picture, which would otherwise cover the frame.
    if (hasBorder() && !rect.intersected(exposed).isEmpty())
        painter.drawFrame(rect);
}

void Image::pictureAssigned()
{
    // Without Stretch the control takes the picture's own size.
    const forms::Picture &picture = Picture.value();
    if (stretch() || picture.isNull())
        return;
    Width.assign(float(twips(picture.width()) / form().twipsPerUnitX()));
    Height.assign(float(twips(picture.height()) / form().twipsPerUnitY()));
}

} // namespace forms
