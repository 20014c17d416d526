#ifndef FORMS_IMAGE_H
#define FORMS_IMAGE_H

#include "control.h"
#include "geometry.h"
#include "property.h"

namespace forms {

// A windowless picture box, painted by its window behind every windowed control.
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

    // The current geometry in twips, for the backend.
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;
    double heightTwips() const;
    // The same in device-independent pixels.
    Rect pixelRect() const;

    void pictureAssigned() override;
};

} // namespace forms

#endif
