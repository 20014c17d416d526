#ifndef FORMS_WEB_ELEMENTPEER_H
#define FORMS_WEB_ELEMENTPEER_H

#include "control.h"

namespace forms::web {

// What the peers of windowed controls share: an element of the page, by the
// control's index in its form; a list or a text box holds the text the user
// types.
class ElementPeer : public ControlPeer
{
public:
    explicit ElementPeer(int index);

    int index() const { return m_index; }

    std::u16string text() const override;
    void setText(std::u16string_view text) override;
    void announce(std::u16string_view text) override;

private:
    int m_index;
};

} // namespace forms::web

#endif
