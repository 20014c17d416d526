#ifndef FORMS_LAYOUT_H
#define FORMS_LAYOUT_H

#include <cstdint>
#include <span>
#include <string_view>

namespace forms {

enum class ControlClass { CommandButton, ComboBox, Image, Label, TextBox, Timer };

struct Color
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct Font
{
    std::u16string_view name;
    float points = 0;
    int weight = 400;
    int charset = 0;
};

// One control of a window as stored: positions and sizes in twips, pictures by
// resource name. A member left at its default takes the runtime's default.
struct ControlLayout
{
    std::string_view name;
    ControlClass type = ControlClass::Image;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    int tabIndex = -1; // -1: the control has no place in the focus order
    std::string_view picture;
    std::string_view downPicture; // shown while a picture button is held down
    std::u16string_view caption;
    std::u16string_view toolTipText;
    // What the control's picture shows, in the language of the interface: read
    // out by screen readers, and the name of a picture button without tooltip.
    std::u16string_view description;
    std::u16string_view text;
    std::span<const std::u16string_view> list;
    int style = 0;
    bool stretch = false;
    int borderStyle = 0;
    bool autoSize = false;
    bool hasBackColor = false;
    Color backColor;
    const Font *font = nullptr;
    int interval = 0;
    bool enabled = true;
};

// A window as stored, its controls front to back (the first lies on top).
struct FormLayout
{
    std::string_view name = "Form1";
    std::u16string_view caption;
    float clientWidth = 0;
    float clientHeight = 0;
    float clientLeft = 0; // the frame at the sides and bottom, in twips
    float clientTop = 0;  // the title bar and frame above the client area, in twips
    bool hasBackColor = false;
    Color backColor;
    std::string_view picture;
    int startUpPosition = 3;
    float twipsPerUnitX = 1; // the window's own scale: twips per horizontal unit
    float twipsPerUnitY = 1;
    std::span<const ControlLayout> controls;
};

} // namespace forms

#endif
