#include "widgetpeer.h"

#include <QComboBox>
#include <QLineEdit>

namespace forms::qt {

WidgetPeer::WidgetPeer(QWidget *widget)
    : m_widget(widget)
{
}

std::u16string WidgetPeer::text() const
{
    QString text;
    if (auto *combo = qobject_cast<QComboBox *>(m_widget))
        text = combo->currentText();
    else if (auto *edit = qobject_cast<QLineEdit *>(m_widget))
        text = edit->text();
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

void WidgetPeer::setText(std::u16string_view text)
{
    const QString value = QString::fromUtf16(text.data(), qsizetype(text.size()));
    if (auto *combo = qobject_cast<QComboBox *>(m_widget))
        combo->setEditText(value);
    else if (auto *edit = qobject_cast<QLineEdit *>(m_widget))
        edit->setText(value);
}

} // namespace forms::qt
