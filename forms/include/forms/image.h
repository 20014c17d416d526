#ifndef FORMS_IMAGE_H
#define FORMS_IMAGE_H

#include "control.h"
#include "property.h"

namespace forms {

// A windowless picture box, painted by its window behind every windowed
// control: with Stretch its picture fills the box, without it the box takes
// the picture's size.
class Image : public Control
{
public:
    Image(Form &form, const ControlLayout &layout);

    FloatProperty Left;
    FloatProperty Top;
    FloatProperty Width;
    FloatProperty Height;
    PictureProperty Picture;

    bool stretch() const;
    bool hasBorder() const;

    // The current geometry in device-independent pixels.
    Rect pixelRect() const;

    Rect surfaceRect(const SurfaceHost &host) const override;
    void paint(Painter &painter, const Rect &rect, const Rect &exposed) const override;
    void pictureAssigned() override;
};

} // namespace forms

#endif
