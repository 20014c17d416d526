/*
 * Maps control classes to their presence, role and factory through one table, and picks the
 * accessible texts of a layout by the role found there. Both text functions go through
 * classInfo(), so a class without a row throws before a text is chosen. They return views and copy
 * no text, so the layout's strings must outlive the result.
 */
#include "controlclass.h"
#include "combobox.h"
#include "commandbutton.h"
#include "image.h"
#include "label.h"
#include "textbox.h"
#include "timer.h"

#include <array>
#include <stdexcept>

namespace forms {

namespace {

// Gives every class a plain function of one signature, which the table can hold as a pointer; T
// needs a constructor taking the form and the layout.
template <class T>
std::unique_ptr<Control> create(Form &form, const ControlLayout &layout)
{
    return std::make_unique<T>(form, layout);
}

constexpr std::array Classes{
    ControlClassInfo{ControlClass::CommandButton, "CommandButton", Presence::Windowed, AccessibleRole::PushButton,
                     create<CommandButton>},
    ControlClassInfo{ControlClass::ComboBox, "ComboBox", Presence::Windowed, AccessibleRole::ComboBox,
                     create<ComboBox>},
    ControlClassInfo{ControlClass::Image, "Image", Presence::Windowless, AccessibleRole::Graphic, create<Image>},
    ControlClassInfo{ControlClass::Label, "Label", Presence::Windowless, AccessibleRole::StaticText, create<Label>},
    ControlClassInfo{ControlClass::TextBox, "TextBox", Presence::Windowed, AccessibleRole::EditableText,
                     create<TextBox>},
    ControlClassInfo{ControlClass::Timer, "Timer", Presence::Invisible, AccessibleRole::None, create<Timer>},
};

} // namespace

std::u16string_view accessibleName(const ControlLayout &layout)
{
    switch (classInfo(layout.type).role) {
    case AccessibleRole::StaticText:
        return layout.caption;
    case AccessibleRole::Graphic:
    case AccessibleRole::EditableText:
        return layout.description;
    case AccessibleRole::ComboBox:
        return layout.text;
    case AccessibleRole::PushButton:
        if (!layout.caption.empty())
            return layout.caption;
        return layout.toolTipText.empty() ? layout.description : layout.toolTipText;
    default:
        return {};
    }
}

// A button without a caption but with the tooltip "Save" is named "Save" and gets no description;
// with the caption "OK" the same tooltip becomes its description.
std::u16string_view accessibleDescription(const ControlLayout &layout)
{
    if (classInfo(layout.type).role != AccessibleRole::PushButton || layout.toolTipText == accessibleName(layout))
        return {};
    return layout.toolTipText;
}

const ControlClassInfo &classInfo(ControlClass type)
{
    for (const ControlClassInfo &info : Classes) {
        if (info.type == type)
            return info;
    }
    // Not a RuntimeError, so openForm() does not catch and report it.
    throw std::logic_error("control class missing from the table of classes");
}

} // namespace forms
