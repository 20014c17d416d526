#ifndef FORMS_TEXTCONTROL_H
#define FORMS_TEXTCONTROL_H

#include "control.h"
#include "layout.h"
#include "property.h"

namespace forms {

// A windowed control whose widget holds a text that the user may edit.
class TextControl : public Control
{
public:
    TextControl(Form &form, const ControlLayout &layout)
        : Control(form, layout.name, &layout), Text(*this, "Text")
    {
    }

    TextProperty Text;
};

} // namespace forms

#endif
