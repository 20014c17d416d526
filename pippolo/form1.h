#ifndef PIPPOLO_FORM1_H
#define PIPPOLO_FORM1_H

#include "forms/checked.h"
#include "forms/form.h"

namespace forms {
class Image;
}

namespace pippolo {

// A figure that four arrow buttons steer: a press chooses the direction, and
// every tick of Timer1 moves the figure one step in it.
class Form1 : public forms::Form
{
public:
    Form1();

    forms::Control &Timer1;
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
    void Timer1_Timer();

    // Twips added to Image1's Left and Top on each tick; at most one is non-zero.
    forms::Int16 StepX;
    forms::Int16 StepY;
};

} // namespace pippolo

#endif
