#include "form1layout.h"

#include "forms/core/layout.h"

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
     .picture = "pictures/down.ico", .style = 1},
    {.name = "Command1", .type = ControlClass::CommandButton,
     .left = 3840, .top = 3840, .width = 735, .height = 615, .tabIndex = 2,
     .picture = "pictures/up.ico", .style = 1},
    {.name = "Command4", .type = ControlClass::CommandButton,
     .left = 4800, .top = 4680, .width = 735, .height = 615, .tabIndex = 1,
     .picture = "pictures/right.ico", .style = 1},
    {.name = "Command3", .type = ControlClass::CommandButton,
     .left = 2880, .top = 4680, .width = 735, .height = 615, .tabIndex = 0,
     .picture = "pictures/left.ico", .style = 1},
    {.name = "Image1", .type = ControlClass::Image,
     .left = 480, .top = 720, .width = 2655, .height = 2655,
     .picture = "pictures/figure.jpg", .stretch = true},
};

} // namespace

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
