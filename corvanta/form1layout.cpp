/*
 * Describes the window as constant data: two fonts, three lists of style names and an array of
 * controls, gathered into the one FormLayout that Form1's constructor passes to its base class.
 * Form1 then fetches controls by name, so a name changed here must change there too; Label1 and
 * Image5 are not fetched. Controls hold the addresses of the fonts, which therefore need static
 * storage. Positions and sizes are in twips, 1440 to the inch, so at 96 dots per inch 15 of them
 * make a pixel and the client width of 7455 is 497 pixels.
 */
#include "form1layout.h"

#include "forms/layout.h"

namespace corvanta {

namespace {

using forms::ControlClass;
using forms::ControlLayout;
using forms::Font;

constexpr forms::Color White = {255, 255, 255};

// Font A, for the three lists, and font B, for the title; both GB2312 faces.
constexpr Font listFont = {.name = u"楷体_GB2312", .points = 10.5f, .weight = 700, .charset = 134};
constexpr Font titleFont = {.name = u"隶书", .points = 15.75f, .weight = 700, .charset = 134};

// Combo1_Click compares the text with the first entry and takes anything else for the second, so a
// third entry would get the second's picture and price.
constexpr std::u16string_view twoStyles[] = {u"款式一", u"款式二"};
constexpr std::u16string_view threeStyles[] = {u"款式一", u"款式二", u"款式三"};
// Combo3_Click compares the text exactly with each of the four; an entry reworded here alone would
// no longer change picture or price.
constexpr std::u16string_view fourStyles[] = {u"款式一", u"款式二", u"款式三", u"款式四"};

// Front to back. The jacket list's text opens with an ASCII parenthesis and
// closes with a full-width one; the other two use full-width on both sides.
constexpr ControlLayout controls[] = {
    {.name = "Text1", .type = ControlClass::TextBox,
     .left = 2400, .top = 5160, .width = 2535, .height = 375, .tabIndex = 5,
     .description = u"购物结果", .text = u"购物结果提示"},
    {.name = "Command1", .type = ControlClass::CommandButton,
     .left = 2760, .top = 4200, .width = 1695, .height = 495, .tabIndex = 4,
     .caption = u"价格核算"},
    {.name = "Combo2", .type = ControlClass::ComboBox,
     .left = 2760, .top = 960, .width = 1695, .height = 330, .tabIndex = 2,
     .text = u"裤子（三款）", .list = threeStyles, .font = &listFont},
    {.name = "Combo1", .type = ControlClass::ComboBox,
     .left = 360, .top = 960, .width = 1575, .height = 330, .tabIndex = 1,
     .text = u"上衣(二款）", .list = twoStyles, .font = &listFont},
    {.name = "Combo3", .type = ControlClass::ComboBox,
     .left = 5400, .top = 960, .width = 1695, .height = 330, .tabIndex = 0,
     .text = u"鞋子（四款）", .list = fourStyles, .font = &listFont},
    {.name = "Image1", .type = ControlClass::Image,
     .left = 120, .top = 1800, .width = 2055, .height = 2055,
     .picture = "pictures/jacket.jpg", .description = u"上衣", .stretch = true, .borderStyle = 1},
    {.name = "Image2", .type = ControlClass::Image,
     .left = 2580, .top = 1800, .width = 2055, .height = 2055,
     .picture = "pictures/trousers.jpg", .description = u"裤子", .stretch = true, .borderStyle = 1},
    {.name = "Image3", .type = ControlClass::Image,
     .left = 5280, .top = 1800, .width = 2055, .height = 2055,
     .picture = "pictures/shoes.jpg", .description = u"鞋子", .stretch = true, .borderStyle = 1},
    {.name = "Label1", .type = ControlClass::Label,
     .left = 2880, .top = 240, .width = 1380, .height = 315, .tabIndex = 3,
     .caption = u"Corvanta", .autoSize = true, .hasBackColor = true, .backColor = White,
     .font = &titleFont},
    // Reaches past the client area's right edge and stops short of its bottom.
    {.name = "Image5", .type = ControlClass::Image,
     .left = 0, .top = 0, .width = 7815, .height = 6015,
     .picture = "pictures/bracelet.jpg", .description = u"心形链环手链", .stretch = true},
};

} // namespace

// The header's extern declaration gives this const object external linkage; without that include
// it would be local to this file and Form1 would not link.
const forms::FormLayout form1Layout = {
    .caption = u"Brisvane",
    .clientWidth = 7455,
    .clientHeight = 6075,
    .clientLeft = 60,
    .clientTop = 345,
    .hasBackColor = true,
    .backColor = White,
    .startUpPosition = 3,
    .controls = controls,
};

} // namespace corvanta
