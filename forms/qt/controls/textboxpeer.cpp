/*
 * Carries text between a text box and its line edit, which starts with the layout's text; without
 * a widget, reading gives an empty text and setting does nothing.
 */
#include "textboxpeer.h"
#include "layout.h"
#include "textbox.h"

#include <QLineEdit>

namespace forms::qt {

TextBoxPeer::TextBoxPeer(TextBox &box, const PeerRequest &request, QWidget *window)
    : WidgetPeer(new QLineEdit(toQString(box.layout().text), window), box, request)
{
}

std::u16string TextBoxPeer::text() const
{
    auto *edit = static_cast<QLineEdit *>(widget());
    return edit ? fromQString(edit->text()) : std::u16string();
}

void TextBoxPeer::setText(std::u16string_view text)
{
    if (auto *edit = static_cast<QLineEdit *>(widget()))
        edit->setText(toQString(text));
}

} // namespace forms::qt
