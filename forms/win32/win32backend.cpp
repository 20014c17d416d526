#include "win32backend.h"
#include "buttonpeer.h"
#include "combopeer.h"
#include "errorreport.h"
#include "fileread.h"
#include "formwindow.h"
#include "report.h"
#include "runtimeerror.h"
#include "text.h"
#include "textboxpeer.h"
#include "timerpeer.h"
#include "userlanguage.h"
#include "widestring.h"

namespace forms {

namespace win32 {

namespace {

FormWindow &windowOf(FormPeer &window)
{
    return static_cast<FormWindow &>(window);
}

std::wstring wideOf(const std::string &utf8)
{
    return toWide(fromUtf8(utf8));
}

} // namespace

// From the user interface language's locale name, such as "zh-CN".
Language userLanguage()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
        return Language::English;
    std::string ascii;
    for (const wchar_t *c = name; *c; ++c)
        ascii += char(*c);
    return languageOf(ascii);
}

std::unique_ptr<FormPeer> Win32Backend::createWindow(Form &form, const WindowRequest &request)
{
    return std::make_unique<FormWindow>(form, request);
}

std::unique_ptr<ControlPeer> Win32Backend::createButton(FormPeer &window, CommandButton &button,
                                                        const PeerRequest &request)
{
    return std::make_unique<ButtonPeer>(windowOf(window), button, request);
}

std::unique_ptr<ControlPeer> Win32Backend::createComboBox(FormPeer &window, ComboBox &list,
                                                          const PeerRequest &request)
{
    return std::make_unique<ComboPeer>(windowOf(window), list, request);
}

std::unique_ptr<ControlPeer> Win32Backend::createTextBox(FormPeer &window, TextBox &box, const PeerRequest &request)
{
    return std::make_unique<TextBoxPeer>(windowOf(window), box, request);
}

std::unique_ptr<ControlPeer> Win32Backend::createTimer(FormPeer &window, Timer &timer, int interval, bool running)
{
    if (!running)
        return nullptr;
    return std::make_unique<TimerPeer>(windowOf(window), timer, interval);
}

std::optional<std::string> Win32Backend::resourceBytes(std::string_view name)
{
    const std::wstring resource = toWide(fromUtf8(name));
    HRSRC found = FindResourceW(nullptr, resource.c_str(), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    return std::string(static_cast<const char *>(data), SizeofResource(nullptr, found));
}

// A desktop program reads its files from the local file system.
std::string Win32Backend::readFile(std::string_view path, std::uintmax_t maxSize)
{
    return readLocalFile(path, maxSize);
}

double Win32Backend::logicalDpi() const
{
    static const double dpi = [] {
        HDC screen = GetDC(nullptr);
        const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return perInch > 0 ? double(perInch) : 96.0;
    }();
    return dpi;
}

InputSettings Win32Backend::inputSettings() const
{
    // The system's rectangle of a double-click is centred on the first press.
    return {int(GetDoubleClickTime()), GetSystemMetrics(SM_CXDOUBLECLK) / 2, true};
}

void Win32Backend::showReport(const RuntimeError &error)
{
    writeReportLine(error);
    const ReportContent content = reportContent(error, programName(), userLanguage());
    // The box's own button says OK in the system's language.
    MessageBoxW(GetActiveWindow(), wideOf(content.text).c_str(), wideOf(content.title).c_str(), MB_OK | MB_ICONERROR);
}

} // namespace win32

Backend &platform::defaultBackend()
{
    static win32::Win32Backend backend;
    return backend;
}

} // namespace forms
