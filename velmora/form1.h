#ifndef VELMORA_FORM1_H
#define VELMORA_FORM1_H

#include "forms/form.h"

namespace forms {
class Image;
}

namespace velmora {

// A cartoon on a wallpaper, enlarged, shrunk and slid by four picture buttons.
class Form1 : public forms::Form
{
public:
    Form1();

    forms::Control &Command1;
    forms::Control &Command2;
    forms::Control &Command3;
    forms::Control &Command4;
    forms::Image &Image1;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};

} // namespace velmora

#endif
