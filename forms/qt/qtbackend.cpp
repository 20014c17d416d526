#include "qtbackend.h"
#include "buttonpeer.h"
#include "combopeer.h"
#include "errorreport.h"
#include "fileread.h"
#include "formwindow.h"
#include "reportbox.h"
#include "textboxpeer.h"
#include "timerpeer.h"
#include "windowpeer.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QStyleHints>

namespace forms {

namespace qt {

namespace {

QWidget *windowOf(FormPeer &window)
{
    return static_cast<WindowPeer &>(window).window();
}

} // namespace

std::unique_ptr<FormPeer> QtBackend::createWindow(Form &form, const WindowRequest &request)
{
    return std::make_unique<WindowPeer>(std::make_unique<FormWindow>(form, request));
}

std::unique_ptr<ControlPeer> QtBackend::createButton(FormPeer &window, CommandButton &button,
                                                     const PeerRequest &request)
{
    return std::make_unique<ButtonPeer>(button, request, windowOf(window));
}

std::unique_ptr<ControlPeer> QtBackend::createComboBox(FormPeer &window, ComboBox &list, const PeerRequest &request)
{
    return std::make_unique<ComboPeer>(list, request, windowOf(window));
}

std::unique_ptr<ControlPeer> QtBackend::createTextBox(FormPeer &window, TextBox &box, const PeerRequest &request)
{
    return std::make_unique<TextBoxPeer>(box, request, windowOf(window));
}

std::unique_ptr<ControlPeer> QtBackend::createTimer(FormPeer &window, Timer &timer, int interval, bool running)
{
    return std::make_unique<TimerPeer>(timer, interval, running, windowOf(window));
}

std::optional<std::string> QtBackend::resourceBytes(std::string_view name)
{
    QFile file(QStringLiteral(":/") + QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

// A desktop program reads its files from the local file system.
std::string QtBackend::readFile(std::string_view path, std::uintmax_t maxSize)
{
    return readLocalFile(path, maxSize);
}

double QtBackend::logicalDpi() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

InputSettings QtBackend::inputSettings() const
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    return {hints->mouseDoubleClickInterval(), hints->mouseDoubleClickDistance(), true};
}

void QtBackend::showReport(const RuntimeError &error)
{
    writeReportLine(error);
    ReportBox box(error, QString::fromStdString(programName()), QApplication::activeWindow());
    box.exec();
}

} // namespace qt

Backend &platform::defaultBackend()
{
    static qt::QtBackend backend;
    return backend;
}

} // namespace forms
