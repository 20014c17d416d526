#ifndef FORMS_WINDOWLESSPEER_H
#define FORMS_WINDOWLESSPEER_H

#include "control.h"

#include <QRect>

namespace forms::qt {

class FormWindow;

// The peer of an image or label: the window paints it, so a change asks the
// window to repaint what the control covered and covers now.
class WindowlessPeer : public ControlPeer
{
public:
    WindowlessPeer(FormWindow &window, Control &control);

    void geometryChanged() override;
    void pictureChanged() override;

private:
    FormWindow &m_window;
    Control &m_control;
    QRect m_shown;
};

} // namespace forms::qt

#endif
