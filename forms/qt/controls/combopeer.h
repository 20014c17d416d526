#ifndef FORMS_QT_COMBOPEER_H
#define FORMS_QT_COMBOPEER_H

#include "widgetpeer.h"

namespace forms {
class ComboBox;
}

namespace forms::qt {

class DropDownList;

// A drop-down list as an editable combo box that hands every choice, step and
// turn of the wheel to the core's list.
class ComboPeer : public WidgetPeer
{
public:
    ComboPeer(ComboBox &list, const PeerRequest &request, QWidget *window);

    std::u16string text() const override;
    void setText(std::u16string_view text) override;

private:
    DropDownList *list() const;
};

} // namespace forms::qt

#endif
