#include "windowpeer.h"
#include "formwindow.h"
#include "platform.h"
#include "units.h"

#include <QCoreApplication>

namespace forms::qt {

WindowPeer::WindowPeer(std::unique_ptr<FormWindow> window)
    : m_window(std::move(window))
{
}

WindowPeer::~WindowPeer() = default;

void WindowPeer::show()
{
    m_window->show();
}

std::optional<double> WindowPeer::shownOuterHeightTwips() const
{
    if (!m_window->isVisible())
        return std::nullopt;
    return pixelsToTwips(m_window->frameGeometry().height(), platform::logicalDpi());
}

void WindowPeer::end(int status)
{
    m_window->hide();
    QCoreApplication::exit(status);
}

} // namespace forms::qt
