#ifndef FORMS_DROPDOWNLIST_H
#define FORMS_DROPDOWNLIST_H

#include <QComboBox>

namespace forms {
class ComboBox;
}

namespace forms::qt {

// An editable combo box that leaves choosing to the core's list: a choice
// from the open list, Down and Up while it is closed and the wheel go there;
// typed text is completed to no item and chooses nothing.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    DropDownList(ComboBox &list, const QFont &font, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ComboBox &m_list;
};

} // namespace forms::qt

#endif
