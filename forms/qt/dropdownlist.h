#ifndef FORMS_DROPDOWNLIST_H
#define FORMS_DROPDOWNLIST_H

#include <QComboBox>

namespace forms::qt {

// An editable drop-down list that changes its choice only on the user's
// word: the mouse wheel chooses only while the list has the focus, and typed
// text is not completed to an item, whose choice would never be raised.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownList(const QFont &font, QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace forms::qt

#endif
