/*
 * Holds the constant data the kite window is built from: a table of three controls, and the form
 * record that refers to it.
 */
#include "form1layout.h"

#include "forms/layout.h"

namespace kite {

namespace {

using forms::ControlClass;
using forms::ControlLayout;

constexpr forms::Color Sky = {198, 226, 255};

// Combo1_Click compares the chosen text with Large exactly; any other text gives the small side.
constexpr std::u16string_view sizes[] = {u"Small", u"Large"};

// Front to back, in twips; Tab goes from the list to the button.
constexpr ControlLayout controls[] = {
    {.name = "Combo1", .type = ControlClass::ComboBox,
     .left = 240, .top = 240, .width = 1695, .height = 315, .tabIndex = 0,
     .text = u"Small", .list = sizes},
    {.name = "Command1", .type = ControlClass::CommandButton,
     .left = 2160, .top = 240, .width = 1215, .height = 375, .tabIndex = 1,
     .caption = u"Fly"},
    {.name = "Image1", .type = ControlClass::Image,
     .left = 240, .top = 1200, .width = 960, .height = 960,
     .picture = "pictures/kite.png", .description = u"A red kite", .stretch = true},
};

} // namespace

// clientWidth also bounds the flight: a kite 960 wide steps from 240 up to 3600, and the next
// step, 4080 + 960 = 5040, passes 4800.
const forms::FormLayout form1Layout = {
    .caption = u"Template",
    .clientWidth = 4800,
    .clientHeight = 3600,
    .clientLeft = 60,
    .clientTop = 345,
    .hasBackColor = true,
    .backColor = Sky,
    .startUpPosition = 3,
    .controls = controls,
};

} // namespace kite
