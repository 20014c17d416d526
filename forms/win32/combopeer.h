#ifndef FORMS_COMBOPEER_H
#define FORMS_COMBOPEER_H

#include "childpeer.h"

namespace forms {
class Form;
}

namespace forms::win32 {

// An editable drop-down list: a choice from its list, by mouse or keyboard,
// puts the item into the text field and then raises Click.
class ComboPeer : public ChildPeer
{
public:
    ComboPeer(Form &form, Control &control, HWND window);

    void command(WORD code) override;

private:
    LRESULT selection() const;
    void choose();

    Form &m_form;
    Control &m_control;
    bool m_dropped = false;
    LRESULT m_chosen = CB_ERR;
};

} // namespace forms::win32

#endif
