/*
 * Builds a form from a constant layout and looks its controls up by name for tests to use. Clicks
 * on the button and the combo box go on to callbacks a test may set, while timer ticks and clicks
 * on the form and Image1 are only counted. window() and widget() reach the Qt widgets behind the
 * form.
 */
#include "testform.h"

#include "forms/combobox.h"
#include "forms/core/formaccess.h"
#include "forms/image.h"
#include "forms/layout.h"
#include "forms/qt/formwindow.h"
#include "forms/qt/windowpeer.h"
#include "forms/textbox.h"

#include <QWidget>

namespace {

using forms::ControlClass;

constexpr std::u16string_view items[] = {u"一", u"二", u"三"};

// Front to back: the button over the list and box; Image1 over Image2.
constexpr forms::ControlLayout controls[] = {
    {.name = "Button1", .type = ControlClass::CommandButton, .left = 150, .top = 150, .width = 1215,
     .height = 615, .tabIndex = 2, .picture = "fixtures/disc.ico", .style = 1},
    {.name = "Combo1", .type = ControlClass::ComboBox, .left = 1500, .top = 150, .width = 1500,
     .height = 330, .tabIndex = 1, .text = u"选择", .list = items},
    {.name = "Text1", .type = ControlClass::TextBox, .left = 3150, .top = 150, .width = 1500,
     .height = 375, .tabIndex = 3, .text = u"结果"},
    {.name = "Image1", .type = ControlClass::Image, .left = 1500, .top = 1500, .width = 1500,
     .height = 1500, .picture = "fixtures/quadrants.png", .stretch = true, .borderStyle = 1},
    {.name = "Image2", .type = ControlClass::Image, .left = 3750, .top = 3000, .width = 3000,
     .height = 3000, .picture = "fixtures/disc.ico"},
    {.name = "Timer1", .type = ControlClass::Timer, .interval = 10, .enabled = false},
};

const forms::FormLayout fixtureLayout = {
    .caption = u"Fixture",
    .clientWidth = 6000,
    .clientHeight = 4500,
    .clientLeft = 60,
    .clientTop = 345,
    .hasBackColor = true,
    .backColor = {255, 255, 255},
    .controls = controls,
};

} // namespace

// The base constructor takes the layout before the reference members are bound, so the lookups
// find the controls by then. Each name must match a .name in controls.
TestForm::TestForm()
    : Form(fixtureLayout),
      Button1(control("Button1")),
      Combo1(comboBox("Combo1")),
      Text1(textBox("Text1")),
      Image1(image("Image1")),
      Image2(image("Image2")),
      Timer1(control("Timer1"))
{
    on(Button1, forms::Event::Click, &TestForm::buttonClicked);
    on(Combo1, forms::Event::Click, &TestForm::comboClicked);
    // Timer1 is laid out disabled, so a test has to enable it before timerTicks can grow.
    on(Timer1, forms::Event::Timer, &TestForm::ticked);
    on(*this, forms::Event::Click, &TestForm::formClicked);
    on(Image1, forms::Event::Click, &TestForm::imageClicked);
}

void TestForm::buttonClicked()
{
    // An empty std::function throws std::bad_function_call when called, so a test may leave the
    // callback unset.
    if (onButtonClick)
        onButtonClick();
}

void TestForm::comboClicked()
{
    if (onComboClick)
        onComboClick();
}

void TestForm::ticked()
{
    ++timerTicks;
}

void TestForm::formClicked()
{
    ++formClicks;
}

void TestForm::imageClicked()
{
    ++imageClicks;
}

QWidget *TestForm::window() const
{
    // The cast is unchecked: the form's peer has to be a Qt WindowPeer.
    return static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(*this))->window();
}

QWidget *TestForm::widget(const char *name) const
{
    // Searches all descendants by object name and gives null when none matches.
    return window()->findChild<QWidget *>(QLatin1String(name));
}
