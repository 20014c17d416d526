#include "form1.h"
#include "form1layout.h"

#include "forms/combobox.h"
#include "forms/image.h"
#include "forms/picture.h"
#include "forms/textbox.h"

#include <string>

namespace corvanta {

using forms::Event;
using forms::Int16;
using forms::LoadPicture;

namespace {

constexpr std::u16string_view Style1 = u"款式一";
constexpr std::u16string_view Style2 = u"款式二";
constexpr std::u16string_view Style3 = u"款式三";
constexpr std::u16string_view Style4 = u"款式四";

constexpr Int16 Budget = 800;

} // namespace

Form1::Form1()
    : Form(form1Layout),
      Text1(textBox("Text1")),
      Command1(control("Command1")),
      Combo1(comboBox("Combo1")),
      Combo2(comboBox("Combo2")),
      Combo3(comboBox("Combo3")),
      Image1(image("Image1")),
      Image2(image("Image2")),
      Image3(image("Image3"))
{
    on(Combo1, Event::Click, &Form1::Combo1_Click);
    on(Combo2, Event::Click, &Form1::Combo2_Click);
    on(Combo3, Event::Click, &Form1::Combo3_Click);
    on(Command1, Event::Click, &Form1::Command1_Click);
}

// Each choice shows the style's picture first and records its price only once
// the picture is in place, so that a file that fails to load leaves both as
// they were.

void Form1::Combo1_Click()
{
    if (std::u16string(Combo1.Text) == Style1) {
        Image1.Picture = LoadPicture("jacket_1.jpg");
        JacketPrice = 280;
    } else {
        Image1.Picture = LoadPicture("jacket_2.jpg");
        JacketPrice = 300;
    }
}

// Reads the list's text anew for the second comparison.
void Form1::Combo2_Click()
{
    if (std::u16string(Combo2.Text) == Style1) {
        Image2.Picture = LoadPicture("trousers_1.jpg");
        TrousersPrice = 180;
    } else if (std::u16string(Combo2.Text) == Style2) {
        Image2.Picture = LoadPicture("trousers_2.jpg");
        TrousersPrice = 140;
    } else {
        Image2.Picture = LoadPicture("trousers_3.jpg");
        TrousersPrice = 120;
    }
}

// A text that names none of the four styles changes nothing.
void Form1::Combo3_Click()
{
    const std::u16string style = Combo3.Text;
    if (style == Style1) {
        Image3.Picture = LoadPicture("shoes_1.jpg");
        ShoesPrice = 380;
    } else if (style == Style2) {
        Image3.Picture = LoadPicture("shoes_2.jpg");
        ShoesPrice = 350;
    } else if (style == Style3) {
        Image3.Picture = LoadPicture("shoes_3.jpg");
        ShoesPrice = 280;
    } else if (style == Style4) {
        Image3.Picture = LoadPicture("shoes_4.jpg");
        ShoesPrice = 300;
    }
}

// Both additions are checked 16-bit sums; exactly the budget is still within it.
void Form1::Command1_Click()
{
    const Int16 total = TrousersPrice + JacketPrice + ShoesPrice;
    if (total > Budget)
        Text1.Text = u"透支了！";
    else
        Text1.Text = u"未超出预算！";
}

} // namespace corvanta
