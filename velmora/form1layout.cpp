#include "form1layout.h"

#include "forms/core/layout.h"

namespace velmora {

namespace {

using forms::ControlClass;
using forms::ControlLayout;

constexpr ControlLayout controls[] = {
    {.name = "Command2", .type = ControlClass::CommandButton,
     .left = 2400, .top = 240, .width = 1215, .height = 615, .tabIndex = 3,
     .picture = "pictures/minus.ico", .toolTipText = u"缩小", .style = 1},
    {.name = "Command3", .type = ControlClass::CommandButton,
     .left = 4560, .top = 240, .width = 1215, .height = 615, .tabIndex = 2,
     .picture = "pictures/left.ico", .style = 1},
    {.name = "Command4", .type = ControlClass::CommandButton,
     .left = 6720, .top = 240, .width = 1215, .height = 615, .tabIndex = 1,
     .picture = "pictures/right.ico", .style = 1},
    {.name = "Command1", .type = ControlClass::CommandButton,
     .left = 240, .top = 240, .width = 1215, .height = 615, .tabIndex = 0,
     .picture = "pictures/plus.ico", .downPicture = "pictures/uparrow.ico",
     .toolTipText = u"放大", .style = 1},
    {.name = "Image1", .type = ControlClass::Image,
     .left = 2640, .top = 1800, .width = 2910, .height = 2310,
     .picture = "pictures/cartoon.jpg", .stretch = true},
};

} // namespace

const forms::FormLayout form1Layout = {
    .caption = u"Velmora",
    .clientWidth = 8385,
    .clientHeight = 6195,
    .clientLeft = 60,
    .clientTop = 345,
    .picture = "pictures/wallpaper.jpg",
    .startUpPosition = 3,
    .twipsPerUnitX = 2.8369136f,
    .twipsPerUnitY = 1.0f,
    .controls = controls,
};

} // namespace velmora
