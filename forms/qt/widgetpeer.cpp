/*
 * Applies a peer request to a ready-made child widget, and converts text between the core's UTF-16
 * strings and QString.
 */
#include "widgetpeer.h"
#include "backend.h"
#include "fonts.h"
#include "layout.h"
#include "qtrect.h"

namespace forms::qt {

WidgetPeer::WidgetPeer(QWidget *widget, const Control &control, const PeerRequest &request)
    : m_widget(widget)
{
    widget->setGeometry(toQRect(request.rect));
    // The widget's current font is passed along as the base for the requested one.
    widget->setFont(toQFont(request.font, widget->font()));
    widget->setObjectName(QString::fromUtf8(control.name().data(), qsizetype(control.name().size())));
    widget->setAccessibleName(toQString(request.accessibleName));
    widget->setAccessibleDescription(toQString(request.accessibleDescription));
}

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::u16string fromQString(const QString &text)
{
    // Both sizes count UTF-16 units, so a character outside the basic plane counts as two.
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

} // namespace forms::qt
