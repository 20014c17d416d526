#include "application.h"
#include "backend.h"
#include "errorreport.h"
#include "form.h"
#include "formaccess.h"
#include "formwindow.h"
#include "runtimeerror.h"
#include "systemsetup.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace forms {

int run(int, char **, const std::string &name, const std::function<std::unique_ptr<Form>()> &createForm)
{
    setProgramName(name);
    // Lines end in a bare newline, as on every other platform the trace is read
    // on, and each goes out whole as soon as it is written.
    _setmode(_fileno(stderr), _O_BINARY);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    win32::setUpSystem();
    setErrorReporter([](const RuntimeError &error) { backend().showReport(error); });

    const std::unique_ptr<Form> form = openForm(createForm);
    if (!form)
        return 1;
    auto *window = static_cast<win32::FormWindow *>(FormAccess::peer(*form));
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
