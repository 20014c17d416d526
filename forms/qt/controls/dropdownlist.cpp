#include "dropdownlist.h"
#include "combobox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace forms::qt {

DropDownList::DropDownList(ComboBox &list, const QFont &font, QWidget *parent)
    : QComboBox(parent), m_list(list)
{
    // The face first, so that the text field is made in it and its text is
    // never laid out in another.
    setFont(font);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The wheel would otherwise take the focus first.
    setFocusPolicy(Qt::StrongFocus);
    // Typing an item's text and leaving the field or pressing Return would
    // otherwise count as choosing that item.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // activated: a choice from the open list, by mouse or keyboard.
    connect(this, &QComboBox::activated, this, [this](int index) { m_list.choose(index); });
}

void DropDownList::keyPressEvent(QKeyEvent *event)
{
    const bool step = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
        && !(event->modifiers() & Qt::AltModifier) && !view()->isVisible();
    if (!step) {
        QComboBox::keyPressEvent(event);
        return;
    }
    m_list.step(event->key() == Qt::Key_Down ? 1 : -1);
    event->accept();
}

void DropDownList::wheelEvent(QWheelEvent *event)
{
    // Rolled towards the user, the angle is negative and the list steps down.
    m_list.wheel(-event->angleDelta().y(), hasFocus());
    if (hasFocus())
        event->accept();
    else
        event->ignore();
}

} // namespace forms::qt
