#ifndef FORMS_COMBOBOX_H
#define FORMS_COMBOBOX_H

#include "control.h"
#include "layout.h"
#include "property.h"

namespace forms {

// An editable text field with a drop-down list; choosing an item raises Click
// with Text already that item.
class ComboBox : public Control
{
public:
    ComboBox(Form &form, const ControlLayout &layout)
        : Control(form, layout.name, &layout), Text(*this, "Text")
    {
    }

    TextProperty Text;
};

} // namespace forms

#endif
