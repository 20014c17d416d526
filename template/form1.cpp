#include "form1.h"
#include "form1layout.h"

#include "forms/combobox.h"
#include "forms/image.h"
#include "forms/layout.h"

#include <string>

namespace kite {

using forms::Event;

namespace {

constexpr float Step = 480;
constexpr float Margin = 240;
constexpr float SmallSide = 960;
constexpr float LargeSide = 1920;

} // namespace

Form1::Form1()
    : Form(form1Layout),
      Combo1(comboBox("Combo1")),
      Command1(control("Command1")),
      Image1(image("Image1"))
{
    on(Combo1, Event::Click, &Form1::Combo1_Click);
    on(Command1, Event::Click, &Form1::Command1_Click);
}

// The kite takes the chosen size, its top left corner staying where it is.
void Form1::Combo1_Click()
{
    const float side = std::u16string(Combo1.Text) == u"Large" ? LargeSide : SmallSide;
    Image1.Width = side;
    Image1.Height = side;
}

// A step to the right; a kite that would leave the window starts again at
// its left edge.
void Form1::Command1_Click()
{
    float left = Image1.Left + Step;
    if (left + Image1.Width > form1Layout.clientWidth)
        left = Margin;
    Image1.Left = left;
}

} // namespace kite
