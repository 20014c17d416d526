#ifndef CORVANTA_FORM1_H
#define CORVANTA_FORM1_H

#include "forms/checked.h"
#include "forms/form.h"

namespace forms {
class ComboBox;
class Image;
class TextBox;
}

namespace corvanta {

// An outfit put together from three style lists, each choice loading the
// style's picture from the current directory and recording its price; the
// button tells whether the three prices stay within the budget.
class Form1 : public forms::Form
{
public:
    Form1();

    forms::TextBox &Text1;
    forms::Control &Command1;
    forms::ComboBox &Combo1;
    forms::ComboBox &Combo2;
    forms::ComboBox &Combo3;
    forms::Image &Image1;
    forms::Image &Image2;
    forms::Image &Image3;

    // The price of the style last chosen in each list, 0 until one is.
    forms::Int16 JacketPrice;
    forms::Int16 TrousersPrice;
    forms::Int16 ShoesPrice;

private:
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Command1_Click();
};

} // namespace corvanta

#endif
