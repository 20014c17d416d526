/*
 * Supplies the Qt side of a form, its controls and its surroundings through one Backend object. A
 * FormWindow is wrapped in a WindowPeer; the calls that create controls take such a peer back, and
 * its widget is handed to each new control's peer. Pictures, resources, files, screen settings and
 * error reports go through the same object.
 */
#include "backend.h"
#include "buttonpeer.h"
#include "combopeer.h"
#include "errorreport.h"
#include "fileread.h"
#include "formwindow.h"
#include "qtpicturecodec.h"
#include "reportbox.h"
#include "textboxpeer.h"
#include "timerpeer.h"
#include "windowpeer.h"

#include <QApplication>
#include <QResource>
#include <QScreen>
#include <QStyleHints>

namespace forms {

namespace {

// The cast is unchecked, so the peer must be a WindowPeer, as createWindow makes; any other
// FormPeer here is undefined behaviour.
QWidget *windowOf(FormPeer &window)
{
    return static_cast<qt::WindowPeer &>(window).window();
}

// The runtime on Qt Widgets: a form is a top-level widget that paints its
// surface, its windowed controls child widgets.
class QtBackend : public Backend
{
public:
    std::unique_ptr<FormPeer> createWindow(Form &form, const WindowRequest &request) override
    {
        return std::make_unique<qt::WindowPeer>(std::make_unique<qt::FormWindow>(form, request));
    }

    std::unique_ptr<ControlPeer> createButton(FormPeer &window, CommandButton &button,
                                              const PeerRequest &request) override
    {
        return std::make_unique<qt::ButtonPeer>(button, request, windowOf(window));
    }

    std::unique_ptr<ControlPeer> createComboBox(FormPeer &window, ComboBox &list, const PeerRequest &request) override
    {
        return std::make_unique<qt::ComboPeer>(list, request, windowOf(window));
    }

    std::unique_ptr<ControlPeer> createTextBox(FormPeer &window, TextBox &box, const PeerRequest &request) override
    {
        return std::make_unique<qt::TextBoxPeer>(box, request, windowOf(window));
    }

    std::unique_ptr<ControlPeer> createTimer(FormPeer &window, Timer &timer, const PeerRequest &) override
    {
        // A timer needs only the window's widget; its request goes unused.
        return std::make_unique<qt::TimerPeer>(timer, windowOf(window));
    }

    PictureCodec &pictureCodec() override
    {
        static qt::QtPictureCodec codec;
        return codec;
    }

    std::optional<PictureBytes> resourceBytes(std::string_view name) override
    {
        // The name is UTF-8 and is looked up from the resource root, so "a.png" becomes ":/a.png".
        // One that is not found, or has no data, gives nullopt.
        const QResource resource(QStringLiteral(":/") + QString::fromUtf8(name.data(), qsizetype(name.size())));
        if (!resource.isValid() || !resource.data())
            return std::nullopt;
        // Stored as it is, a resource lies in the program's image; a
        // compressed one is expanded into memory of its own.
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            return PictureBytes::builtIn({reinterpret_cast<const char *>(resource.data()), std::size_t(resource.size())});
        return PictureBytes(resource.uncompressedData().toStdString());
    }

    // A desktop program reads its files from the local file system.
    std::string readFile(std::string_view path, std::uintmax_t maxSize) override
    {
        return readLocalFile(path, maxSize);
    }

    double logicalDpi() const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        // With no screen attached there is nothing to ask, and 96 dots per inch stands in.
        return screen ? screen->logicalDotsPerInchY() : 96.0;
    }

    InputSettings inputSettings() const override
    {
        const QStyleHints *hints = QGuiApplication::styleHints();
        return {hints->mouseDoubleClickInterval(), hints->mouseDoubleClickDistance(), true};
    }

    void showReport(const RuntimeError &error) override
    {
        // Written before the box is run, so the line does not wait for it. With no active window
        // the box gets a null parent.
        writeReportLine(error);
        qt::ReportBox box(error, QString::fromStdString(programName()), QApplication::activeWindow());
        box.exec();
    }
};

} // namespace

Backend &platform::defaultBackend()
{
    // Constructed on the first call; later calls return the same object.
    static QtBackend backend;
    return backend;
}

} // namespace forms
