#ifndef FORMS_COMBOBOX_H
#define FORMS_COMBOBOX_H

#include "textcontrol.h"

namespace forms {

// An editable text field with a drop-down list; choosing an item raises Click
// with Text already that item.
class ComboBox : public TextControl
{
public:
    using TextControl::TextControl;
};

} // namespace forms

#endif
