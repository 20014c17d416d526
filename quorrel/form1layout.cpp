#include "form1layout.h"

#include "forms/layout.h"

namespace quorrel {

namespace {

using forms::ControlClass;
using forms::ControlLayout;

// Without Stretch the globe takes its picture's size; at Top -500 its bottom
// edge lies above the client area, so it is out of sight until the first click.
constexpr ControlLayout controls[] = {
    {.name = "Image1", .type = ControlClass::Image,
     .left = 960, .top = -500, .width = 480, .height = 480,
     .picture = "pictures/globe.ico", .description = u"地球", .stretch = false},
};

} // namespace

const forms::FormLayout form1Layout = {
    .caption = u"Quorrel",
    .clientWidth = 6060,
    .clientHeight = 5355,
    .clientLeft = 60,
    .clientTop = 345,
    .picture = "pictures/child.jpg",
    .startUpPosition = 3,
    .controls = controls,
};

} // namespace quorrel
