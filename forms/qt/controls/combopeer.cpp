#include "combopeer.h"
#include "backend.h"
#include "combobox.h"
#include "dropdownlist.h"
#include "fonts.h"

#include <QLineEdit>

namespace forms::qt {

namespace {

DropDownList *makeList(ComboBox &list, const PeerRequest &request, QWidget *window)
{
    auto *widget = new DropDownList(list, toQFont(request.font, window->font()), window);
    for (std::u16string_view item : list.items())
        widget->addItem(toQString(item));
    widget->setCurrentIndex(-1);
    widget->setEditText(toQString(list.layout().text));
    // The stored text names what the list is for; once an item is chosen,
    // the name keeps telling it, also on the text field that takes the focus.
    widget->lineEdit()->setAccessibleName(toQString(request.accessibleName));
    return widget;
}

} // namespace

ComboPeer::ComboPeer(ComboBox &list, const PeerRequest &request, QWidget *window)
    : WidgetPeer(makeList(list, request, window), list, request)
{
}

DropDownList *ComboPeer::list() const
{
    return static_cast<DropDownList *>(widget());
}

std::u16string ComboPeer::text() const
{
    return list() ? fromQString(list()->currentText()) : std::u16string();
}

void ComboPeer::setText(std::u16string_view text)
{
    if (!list())
        return;
    // The current item follows the text, so that the open list starts on it.
    const QString shown = toQString(text);
    list()->setCurrentIndex(list()->findText(shown, Qt::MatchExactly));
    list()->setEditText(shown);
}

} // namespace forms::qt
