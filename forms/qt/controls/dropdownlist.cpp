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
    const int key = event->key();
    const bool down = key == Qt::Key_Down || key == Qt::Key_PageDown;
    const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
    if (!(down || up) || view()->isVisible() || (event->modifiers() & Qt::ControlModifier)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // Alt with Down opens the list; with Up it chooses nothing.
    if (event->modifiers() & Qt::AltModifier) {
        if (down)
            showPopup();
    } else {
        m_list.step(down ? 1 : -1);
    }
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
