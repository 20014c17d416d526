/*
 * A text control that inherits TextControl's constructors and adds nothing further.
 */
#ifndef FORMS_TEXTBOX_H
#define FORMS_TEXTBOX_H

#include "textcontrol.h"

namespace forms {

class TextBox : public TextControl
{
public:
    using TextControl::TextControl;
};

} // namespace forms

#endif
