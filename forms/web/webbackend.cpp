#include "webbackend.h"
#include "buttonpeer.h"
#include "errorreport.h"
#include "fileread.h"
#include "form.h"
#include "listpeer.h"
#include "page.h"
#include "pagefunctions.h"
#include "report.h"
#include "textboxpeer.h"
#include "timer.h"
#include "timerpeer.h"
#include "webwindow.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace forms {

namespace web {

namespace {

int indexOf(const Control &control)
{
    const auto &controls = control.form().controls();
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const auto &candidate) { return candidate.get() == &control; });
    return int(found - controls.begin());
}

} // namespace

std::unique_ptr<FormPeer> WebBackend::createWindow(Form &form, const WindowRequest &request)
{
    return std::make_unique<WebWindow>(form, request);
}

std::unique_ptr<ControlPeer> WebBackend::createButton(FormPeer &, CommandButton &button, const PeerRequest &request)
{
    return std::make_unique<ButtonPeer>(button, request);
}

std::unique_ptr<ControlPeer> WebBackend::createComboBox(FormPeer &, ComboBox &list, const PeerRequest &request)
{
    return std::make_unique<ListPeer>(list, request);
}

std::unique_ptr<ControlPeer> WebBackend::createTextBox(FormPeer &, TextBox &box, const PeerRequest &request)
{
    return std::make_unique<TextBoxPeer>(box, request);
}

std::unique_ptr<ControlPeer> WebBackend::createTimer(FormPeer &, Timer &timer, int interval, bool running)
{
    if (!running)
        return nullptr;
    return std::make_unique<TimerPeer>(indexOf(timer), interval);
}

std::optional<std::string> WebBackend::resourceBytes(std::string_view name)
{
    // The program's pictures are embedded in its file system under this folder.
    std::ifstream in("/resources/" + std::string(name), std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::string bytes(std::size_t(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

std::string WebBackend::readFile(std::string_view path, std::uintmax_t maxSize)
{
    char *data = nullptr;
    int size = 0;
    const int status = forms_web_readFile(std::string(path).c_str(), double(maxSize), &data, &size);
    std::string bytes(data, std::size_t(size));
    std::free(data);
    switch (status) {
    case 0:
        return bytes;
    case 1:
        failFileNotFound(path);
    case 3:
        failFileTooLarge(path);
    default:
        failFileAccess(bytes, path);
    }
}

// CSS pixels: 96 to the inch, as on a desktop at its standard scale; the
// browser's own zoom and device pixel ratio scale them further.
double WebBackend::logicalDpi() const
{
    return 96.0;
}

// A page cannot read the system's double-click settings; these are the
// desktops' defaults. Tab goes on from the window to the rest of the page.
InputSettings WebBackend::inputSettings() const
{
    return {500, 4, false};
}

void WebBackend::showReport(const RuntimeError &error)
{
    writeReportLine(error);
    const ReportContent content = reportContent(error, programName(), pageLanguage());
    forms_web_showReport(content.title.c_str(), content.text.c_str(), content.button.c_str());
}

} // namespace web

Backend &platform::defaultBackend()
{
    static web::WebBackend backend;
    return backend;
}

} // namespace forms
