#ifndef KITE_FORM1_H
#define KITE_FORM1_H

#include "forms/form.h"

namespace forms {
class ComboBox;
class Image;
}

namespace kite {

// A kite that the button flies across the sky, a step to the right a click,
// and that the list makes small or large.
class Form1 : public forms::Form
{
public:
    Form1();

    forms::ComboBox &Combo1;
    forms::Control &Command1;
    forms::Image &Image1;

private:
    void Combo1_Click();
    void Command1_Click();
};

} // namespace kite

#endif
