#include "dropdownlist.h"

#include <QLineEdit>
#include <QWheelEvent>

namespace forms::qt {

DropDownList::DropDownList(const QFont &font, QWidget *parent)
    : QComboBox(parent)
{
    // The face first, so that the text field is made in it and its text is
    // never laid out in another.
    setFont(font);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The wheel would otherwise take the focus first, and then choose.
    setFocusPolicy(Qt::StrongFocus);
    // Typing an item's text and leaving the field or pressing Return would
    // otherwise count as choosing that item; only a choice from the list, by
    // mouse or keyboard, is one.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

void DropDownList::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

} // namespace forms::qt
