/*
 * Connects the runtime to Windows through one Win32Backend, which platform::defaultBackend hands
 * out. It makes the form's window and the peers of its controls, and answers for resources, files,
 * resolution, input settings and error reports. The peers need the concrete window, so the
 * FormPeer passed to their create methods is cast back to the FormWindow that createWindow made.
 */
#include "backend.h"
#include "buttonpeer.h"
#include "combopeer.h"
#include "errorreport.h"
#include "fileread.h"
#include "formwindow.h"
#include "report.h"
#include "reportdialog.h"
#include "runtimeerror.h"
#include "text.h"
#include "textboxpeer.h"
#include "timer.h"
#include "timerpeer.h"
#include "userlanguage.h"
#include "widestring.h"
#include "win32picturecodec.h"

namespace forms {

// From the user interface language's locale name, such as "zh-CN".
Language win32::userLanguage()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // A result of 0 means that the language has no name to give, and English stands in.
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
        return Language::English;
    std::string ascii;
    // Locale names are plain ASCII letters, digits and hyphens, so narrowing each character loses
    // nothing.
    for (const wchar_t *c = name; *c; ++c)
        ascii += char(*c);
    return languageOf(ascii);
}

namespace {

win32::FormWindow &windowOf(FormPeer &window)
{
    // The cast is unchecked: the window must come from this backend's createWindow.
    return static_cast<win32::FormWindow &>(window);
}

// The runtime on the Win32 API: a form is a top-level window that paints its
// surface, its windowed controls the system's own child windows.
class Win32Backend : public Backend
{
public:
    std::unique_ptr<FormPeer> createWindow(Form &form, const WindowRequest &request) override
    {
        return std::make_unique<win32::FormWindow>(form, request);
    }

    std::unique_ptr<ControlPeer> createButton(FormPeer &window, CommandButton &button,
                                              const PeerRequest &request) override
    {
        return std::make_unique<win32::ButtonPeer>(windowOf(window), button, request);
    }

    std::unique_ptr<ControlPeer> createComboBox(FormPeer &window, ComboBox &list, const PeerRequest &request) override
    {
        return std::make_unique<win32::ComboPeer>(windowOf(window), list, request);
    }

    std::unique_ptr<ControlPeer> createTextBox(FormPeer &window, TextBox &box, const PeerRequest &request) override
    {
        return std::make_unique<win32::TextBoxPeer>(windowOf(window), box, request);
    }

    std::unique_ptr<ControlPeer> createTimer(FormPeer &window, Timer &timer, const PeerRequest &) override
    {
        // Null is a regular answer here: a timer that does not run from the start has no peer, and
        // callers must allow for that.
        if (!timer.runsFromStart())
            return nullptr;
        return std::make_unique<win32::TimerPeer>(windowOf(window), timer);
    }

    PictureCodec &pictureCodec() override
    {
        // Made at the first call and shared by all later ones, so the reference stays good until
        // the program exits.
        static win32::Win32PictureCodec codec;
        return codec;
    }

    std::optional<PictureBytes> resourceBytes(std::string_view name) override
    {
        const std::wstring resource = win32::toWide(fromUtf8(name));
        // Each step runs only if the one before it succeeded, so an unknown name ends as nullopt.
        // The null module is the executable itself.
        HRSRC found = FindResourceW(nullptr, resource.c_str(), RT_RCDATA);
        HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
        const void *data = loaded ? LockResource(loaded) : nullptr;
        if (!data)
            return std::nullopt;
        // A resource lies in the executable's image, mapped while it runs.
        return PictureBytes::builtIn({static_cast<const char *>(data), SizeofResource(nullptr, found)});
    }

    // A desktop program reads its files from the local file system.
    std::string readFile(std::string_view path, std::uintmax_t maxSize) override
    {
        return readLocalFile(path, maxSize);
    }

    double logicalDpi() const override
    {
        // Asked of the screen once, at the first call; later calls return the same value even if
        // the setting has changed since.
        static const double dpi = [] {
            HDC screen = GetDC(nullptr);
            const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
            return perInch > 0 ? double(perInch) : 96.0;
        }();
        return dpi;
    }

    // The system's rectangle of a double-click is centred on the first press.
    InputSettings inputSettings() const override
    {
        // The metric is the rectangle's whole width, so a value of 4 allows 2 pixels to either
        // side.
        return {int(GetDoubleClickTime()), GetSystemMetrics(SM_CXDOUBLECLK) / 2, true};
    }

    void showReport(const RuntimeError &error) override
    {
        // Written first, as exec blocks until the user dismisses the dialog.
        writeReportLine(error);
        win32::ReportDialog dialog(reportContent(error, programName(), win32::userLanguage()), logicalDpi());
        // The active window of this thread; where there is none, the dialog has no owner and is
        // centred on the work area.
        dialog.exec(GetActiveWindow());
    }
};

} // namespace

Backend &platform::defaultBackend()
{
    static Win32Backend backend;
    return backend;
}

} // namespace forms
