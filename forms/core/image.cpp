/*
 * Keeps a picture box's geometry in the form's own units and converts it to twips and pixels on
 * demand. Layout values are divided by the form's twips per unit on the way in and multiplied by
 * them on the way out.
 */
#include "image.h"
#include "form.h"
#include "layout.h"
#include "platform.h"
#include "units.h"

namespace forms {

Image::Image(Form &form, const ControlLayout &layout)
    : Control(form, layout.name, &layout),
      Left(*this, "Left", FloatProperty::Kind::Position, float(layout.left / form.twipsPerUnitX())),
      Top(*this, "Top", FloatProperty::Kind::Position, float(layout.top / form.twipsPerUnitY())),
      Width(*this, "Width", FloatProperty::Kind::Size, float(layout.width / form.twipsPerUnitX())),
      Height(*this, "Height", FloatProperty::Kind::Size, float(layout.height / form.twipsPerUnitY())),
      Picture(*this, "Picture")
{
    // This has to wait for the constructor body, as pixelRect() reads the four geometry
    // properties. Only a stretched picture is requested at a given size.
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

double Image::leftTwips() const
{
    return double(Left.value()) * form().twipsPerUnitX();
}

double Image::topTwips() const
{
    return double(Top.value()) * form().twipsPerUnitY();
}

double Image::widthTwips() const
{
    return double(Width.value()) * form().twipsPerUnitX();
}

double Image::heightTwips() const
{
    return double(Height.value()) * form().twipsPerUnitY();
}

Rect Image::pixelRect() const
{
    return twipsToPixels(leftTwips(), topTwips(), widthTwips(), heightTwips(), platform::logicalDpi());
}

void Image::pictureAssigned()
{
    // Without Stretch the control takes the picture's own size.
    const forms::Picture &picture = Picture.value();
    // An empty picture has no size to take, so the control keeps the one it has.
    if (stretch() || picture.isNull())
        return;
    const double dpi = platform::logicalDpi();
    // At 96 dpi a picture 32 pixels wide is 480 twips, which makes 32 units on a form with 15
    // twips a unit.
    Width.assign(float(pixelsToTwips(picture.width(), dpi) / form().twipsPerUnitX()));
    Height.assign(float(pixelsToTwips(picture.height(), dpi) / form().twipsPerUnitY()));
}

} // namespace forms
