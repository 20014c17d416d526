/*
 * Holds the fixed data of the window, which the Form1 constructor hands to its base class.
 * Positions and sizes are in twips, and the twipsPerUnit values set the units in which the running
 * form's properties count.
 */
#include "form1layout.h"

#include "forms/layout.h"

namespace velmora {

namespace {

using forms::ControlClass;
using forms::ControlLayout;

// Form1 looks these up by name, so a renamed entry needs the same change in its constructor. Focus
// follows tabIndex, not the order here: Command1, Command4, Command3, Command2.
constexpr ControlLayout controls[] = {
    {.name = "Command2", .type = ControlClass::CommandButton,
     .left = 2400, .top = 240, .width = 1215, .height = 615, .tabIndex = 3,
     .picture = "pictures/minus.ico", .toolTipText = u"缩小", .description = u"红色圆形减号",
     .style = 1},
    {.name = "Command3", .type = ControlClass::CommandButton,
     .left = 4560, .top = 240, .width = 1215, .height = 615, .tabIndex = 2,
     .picture = "pictures/left.ico", .description = u"向左箭头", .style = 1},
    {.name = "Command4", .type = ControlClass::CommandButton,
     .left = 6720, .top = 240, .width = 1215, .height = 615, .tabIndex = 1,
     .picture = "pictures/right.ico", .description = u"向右箭头", .style = 1},
    {.name = "Command1", .type = ControlClass::CommandButton,
     .left = 240, .top = 240, .width = 1215, .height = 615, .tabIndex = 0,
     .picture = "pictures/plus.ico", .downPicture = "pictures/uparrow.ico",
     .toolTipText = u"放大", .description = u"蓝色圆形加号", .style = 1},
    {.name = "Image1", .type = ControlClass::Image,
     .left = 2640, .top = 1800, .width = 2910, .height = 2310,
     .picture = "pictures/cartoon.jpg", .description = u"手捧麦穗的小仙女", .stretch = true},
};

} // namespace

// A const object is local to its source file by default; the extern declaration in the included
// header makes this one visible to Form1.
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
