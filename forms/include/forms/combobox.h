#ifndef FORMS_COMBOBOX_H
#define FORMS_COMBOBOX_H

#include "textcontrol.h"

#include <span>
#include <string_view>

namespace forms {

// An editable text field with a drop-down list. Only the user's choice of an
// item raises Click, with Text already that item: from the open list, with
// Down and Up on the closed list, or with the wheel while the list has the
// focus. Typing raises nothing and is completed to no item.
class ComboBox : public TextControl
{
public:
    using TextControl::TextControl;

    std::span<const std::u16string_view> items() const;

    // The user chose an item from the open list.
    void choose(int item);
    // Down (1) or Up (-1) on the closed list: the next or previous item, or
    // the first or last where Text is none of them; nothing past either end.
    void step(int by);
    // The wheel turned by delta eighths of a degree (120 a notch), positive
    // towards the user: a step a notch while the list has the focus.
    void wheel(int delta, bool hasFocus);

    std::unique_ptr<ControlPeer> createPeer(Backend &backend, FormPeer &window,
                                            const PeerRequest &request) override;

private:
    int m_wheelRest = 0;
};

} // namespace forms

#endif
