#ifndef FORMS_LABEL_H
#define FORMS_LABEL_H

#include "control.h"

namespace forms {

// A windowless line of text on its own colour, or on what lies behind it;
// with AutoSize its box is the size of its text.
class Label : public Control
{
public:
    Label(Form &form, const ControlLayout &layout);

    Rect surfaceRect(const SurfaceHost &host) const override;
    void paint(Painter &painter, const Rect &rect, const Rect &exposed) const override;
};

} // namespace forms

#endif
