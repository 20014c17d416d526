#include "application.h"
#include "errorreport.h"
#include "form.h"
#include "formwindow.h"
#include "report.h"
#include "runtimeerror.h"
#include "userlanguage.h"
#include "widestring.h"

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <string>

namespace forms {

namespace win32 {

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

} // namespace win32

namespace {

void showReport(const RuntimeError &error)
{
    writeReportLine(error);
    const ReportContent content = reportContent(error, programName(), win32::userLanguage());
    // The box's own button says OK in the system's language.
    MessageBoxW(GetActiveWindow(), win32::utf8ToWide(content.text).c_str(), win32::utf8ToWide(content.title).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace

int run(int, char **, const std::string &name, const std::function<std::unique_ptr<Form>()> &createForm)
{
    setProgramName(name);
    // Lines end in a bare newline, as on every other platform the trace is read
    // on, and each goes out whole as soon as it is written.
    _setmode(_fileno(stderr), _O_BINARY);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    // Pictures are decoded through COM; the controls are those of the common controls.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    setErrorReporter(showReport);

    const std::unique_ptr<Form> form = openForm(createForm);
    if (!form)
        return 1;
    auto *window = static_cast<win32::FormWindow *>(form->formPeer());
    MSG message;
    BOOL received;
    while ((received = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        if (window->translateTab(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The quit message carries the status that ended the program.
    return received == 0 ? int(message.wParam) : 1;
}

} // namespace forms
