#include "backend.h"
#include "buttonpeer.h"
#include "embeddedfiles.h"
#include "errorreport.h"
#include "fileread.h"
#include "listpeer.h"
#include "page.h"
#include "pagefunctions.h"
#include "report.h"
#include "textboxpeer.h"
#include "timer.h"
#include "timerpeer.h"
#include "webpicturecodec.h"
#include "webwindow.h"

#include <cstdlib>

namespace forms {

namespace {

// The runtime in a web page: a form is a frame with a canvas that the surface
// paints, its windowed controls elements of the page above the canvas, each
// known to the page by its index in the form.
class WebBackend : public Backend
{
public:
    std::unique_ptr<FormPeer> createWindow(Form &form, const WindowRequest &request) override
    {
        return std::make_unique<web::WebWindow>(form, request);
    }

    std::unique_ptr<ControlPeer> createButton(FormPeer &, CommandButton &button, const PeerRequest &request) override
    {
        return std::make_unique<web::ButtonPeer>(button, request);
    }

    std::unique_ptr<ControlPeer> createComboBox(FormPeer &, ComboBox &list, const PeerRequest &request) override
    {
        return std::make_unique<web::ListPeer>(list, request);
    }

    std::unique_ptr<ControlPeer> createTextBox(FormPeer &, TextBox &box, const PeerRequest &request) override
    {
        return std::make_unique<web::TextBoxPeer>(box, request);
    }

    std::unique_ptr<ControlPeer> createTimer(FormPeer &, Timer &timer, const PeerRequest &request) override
    {
        if (!timer.runsFromStart())
            return nullptr;
        return std::make_unique<web::TimerPeer>(request.index, timer.interval());
    }

    PictureCodec &pictureCodec() override
    {
        static web::WebPictureCodec codec;
        return codec;
    }

    std::optional<PictureBytes> resourceBytes(std::string_view name) override
    {
        const std::optional<std::string_view> bytes = web::embeddedFile(name);
        if (!bytes)
            return std::nullopt;
        return PictureBytes::builtIn(*bytes);
    }

    std::string readFile(std::string_view path, std::uintmax_t maxSize) override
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
    double logicalDpi() const override { return 96.0; }

    // A page cannot read the system's double-click settings; these are the
    // desktops' defaults. Tab goes on from the window to the rest of the page.
    InputSettings inputSettings() const override { return {500, 4, false}; }

    void showReport(const RuntimeError &error) override
    {
        writeReportLine(error);
        const ReportContent content = reportContent(error, programName(), web::pageLanguage());
        forms_web_showReport(content.title.c_str(), content.text.c_str(), content.button.c_str());
    }
};

} // namespace

Backend &platform::defaultBackend()
{
    static WebBackend backend;
    return backend;
}

} // namespace forms
