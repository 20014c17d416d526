#ifndef FORMS_CONTROLCLASS_H
#define FORMS_CONTROLCLASS_H

#include "layout.h"

#include <memory>
#include <string_view>

namespace forms {

class Control;
class Form;

// How a control shows: as a native control of the toolkit, painted by its
// window (behind every windowed control), or not at all.
enum class Presence { Windowed, Windowless, Invisible };

// What assistive technology is told a control is.
enum class AccessibleRole { None, Window, PushButton, ComboBox, EditableText, Graphic, StaticText };

// What the runtime knows of a class of control; adding a class takes one row
// in the table of classes, and a peer in each backend for a windowed one.
struct ControlClassInfo
{
    ControlClass type;
    std::string_view name;
    Presence presence;
    AccessibleRole role;
    std::unique_ptr<Control> (*create)(Form &form, const ControlLayout &layout);
};

const ControlClassInfo &classInfo(ControlClass type);

// What assistive technology calls a control: a label by its caption, a
// picture or a text box by its description, a list by its stored text (which
// says what the list is for); a button by its caption, or, where it shows only
// a picture, by what it does (its tooltip), else by what the picture shows.
std::u16string_view accessibleName(const ControlLayout &layout);

// What assistive technology reads after the name: a button's tooltip, unless
// the tooltip is already its name, as a name is said once.
std::u16string_view accessibleDescription(const ControlLayout &layout);

inline bool isWindowless(ControlClass type)
{
    return classInfo(type).presence == Presence::Windowless;
}

} // namespace forms

#endif
