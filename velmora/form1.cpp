/*
 * Binds four buttons and a picture to the controls of form1Layout and resizes or slides the
 * picture on each click. The handlers compute from the picture's current property and narrow the
 * result before storing it, so the properties themselves carry the state from click to click.
 */
#include "form1.h"
#include "form1layout.h"

#include "forms/checked.h"
#include "forms/image.h"
#include "forms/widefloat.h"

namespace velmora {

using forms::checkFloat;
using forms::Event;
using forms::toSingle;
using forms::wide;

namespace {

constexpr double ZoomFactor = 1.5;
// In the form's horizontal units: 200 * 2.8369136 is about 567 twips.
constexpr float Step = 200.0f;

} // namespace

Form1::Form1()
    : Form(form1Layout),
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
}

// Enlarge: the height first, then the width read after it.
void Form1::Command1_Click()
{
    // Height is stored before Width is read, so a refused width leaves the new height standing:
    // with Width at 3e38, Height still goes from 2310 to 3465.
    const auto height = wide(Image1.Height) * ZoomFactor;
    Image1.Height = toSingle(checkFloat(height));
    const auto width = wide(Image1.Width) * ZoomFactor;
    Image1.Width = toSingle(checkFloat(width));
}

// Shrink, in the same order.
void Form1::Command2_Click()
{
    const auto height = wide(Image1.Height) / ZoomFactor;
    Image1.Height = toSingle(checkFloat(height));
    const auto width = wide(Image1.Width) / ZoomFactor;
    Image1.Width = toSingle(checkFloat(width));
}

// Move left.
void Form1::Command3_Click()
{
    const auto left = wide(Image1.Left) - Step;
    Image1.Left = toSingle(checkFloat(left));
}

// Move right.
void Form1::Command4_Click()
{
    const auto left = wide(Image1.Left) + Step;
    Image1.Left = toSingle(checkFloat(left));
}

} // namespace velmora
