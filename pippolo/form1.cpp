#include "form1.h"
#include "form1layout.h"

#include "forms/image.h"
#include "forms/widefloat.h"

#include <cstdint>

namespace pippolo {

using forms::checkFloat;
using forms::Event;
using forms::toSingle;
using forms::wide;

namespace {

constexpr std::int16_t Step = 50;

// A step as a 32-bit float, which holds every 16-bit value exactly.
forms::WideFloat wideStep(forms::Int16 step)
{
    return wide(float(step.value()));
}

} // namespace

Form1::Form1()
    : Form(form1Layout),
      Timer1(control("Timer1")),
      Command1(control("Command1")),
      Command2(control("Command2")),
      Command3(control("Command3")),
      Command4(control("Command4")),
      Image1(image("Image1"))
{
    on(Command1, Event::Click, &Form1::Command1_Click);
    on(Command2, Event::Click, &Form1::Command2_Click);
    on(Command3, Event::Click, &Form1::Command3_Click);
    on(Command4, Event::Click, &Form1::Command4_Click);
    on(Timer1, Event::Timer, &Form1::Timer1_Timer);
}

// Up. Each press sets its own axis and clears the other, so the figure never
// moves diagonally, and a second press of the same arrow changes nothing.
void Form1::Command1_Click()
{
    StepY = -Step;
    StepX = 0;
}

// Down.
void Form1::Command2_Click()
{
    StepY = Step;
    StepX = 0;
}

// Left.
void Form1::Command3_Click()
{
    StepX = -Step;
    StepY = 0;
}

// Right.
void Form1::Command4_Click()
{
    StepX = Step;
    StepY = 0;
}

// One step in the chosen direction, read from and stored back to the figure
// itself: the vertical move first, and both stores on every tick, also at rest.
void Form1::Timer1_Timer()
{
    const auto top = wide(Image1.Top) + wideStep(StepY);
    Image1.Top = toSingle(checkFloat(top));
    const auto left = wide(Image1.Left) + wideStep(StepX);
    Image1.Left = toSingle(checkFloat(left));
}

} // namespace pippolo
