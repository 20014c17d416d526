#ifndef FORMS_TEXTBOX_H
#define FORMS_TEXTBOX_H

#include "control.h"
#include "layout.h"
#include "property.h"

namespace forms {

class TextBox : public Control
{
public:
    TextBox(Form &form, const ControlLayout &layout)
        : Control(form, layout.name, &layout), Text(*this, "Text")
    {
    }

    TextProperty Text;
};

} // namespace forms

#endif
