/*
 * Describes the window as constant data, from which Form1 is constructed. Form1 looks its controls
 * up by the names given here, so a name changed here must change there too. Positions and sizes
 * are in twips. The array runs front to back, while tabIndex numbers the buttons on its own: left
 * 0, right 1, up 2, down 3.
 */
#include "form1layout.h"

#include "forms/layout.h"

namespace pippolo {

namespace {

using forms::ControlClass;
using forms::ControlLayout;

// Timer2 ticks as often as Timer1 but has no handler. A timer has no
// appearance, so neither carries a position.
constexpr ControlLayout controls[] = {
    {.name = "Timer2", .type = ControlClass::Timer, .interval = 100},
    {.name = "Timer1", .type = ControlClass::Timer, .interval = 100},
    {.name = "Command2", .type = ControlClass::CommandButton,
     .left = 3840, .top = 5400, .width = 735, .height = 615, .tabIndex = 3,
     .picture = "pictures/down.ico", .description = u"向下箭头", .style = 1},
    {.name = "Command1", .type = ControlClass::CommandButton,
     .left = 3840, .top = 3840, .width = 735, .height = 615, .tabIndex = 2,
     .picture = "pictures/up.ico", .description = u"向上箭头", .style = 1},
    {.name = "Command4", .type = ControlClass::CommandButton,
     .left = 4800, .top = 4680, .width = 735, .height = 615, .tabIndex = 1,
     .picture = "pictures/right.ico", .description = u"向右箭头", .style = 1},
    {.name = "Command3", .type = ControlClass::CommandButton,
     .left = 2880, .top = 4680, .width = 735, .height = 615, .tabIndex = 0,
     .picture = "pictures/left.ico", .description = u"向左箭头", .style = 1},
    {.name = "Image1", .type = ControlClass::Image,
     .left = 480, .top = 720, .width = 2655, .height = 2655,
     .picture = "pictures/figure.jpg", .description = u"戴红帽子的卡通小人", .stretch = true},
};

} // namespace

// A const object at namespace scope is local to its file by default; the extern declaration in the
// included header is what lets form1.cpp link to it.
const forms::FormLayout form1Layout = {
    .caption = u"Pippolo",
    .clientWidth = 8235,
    .clientHeight = 6930,
    .clientLeft = 60,
    .clientTop = 345,
    .hasBackColor = true,
    .backColor = {255, 255, 255},
    .startUpPosition = 3,
    .controls = controls,
};

} // namespace pippolo
