#ifndef FORMS_WEBBACKEND_H
#define FORMS_WEBBACKEND_H

#include "backend.h"

namespace forms::web {

// The runtime in a web page: a form is a frame with a canvas that the surface
// paints, its windowed controls elements of the page above the canvas.
class WebBackend : public Backend
{
public:
    std::unique_ptr<FormPeer> createWindow(Form &form, const WindowRequest &request) override;
    std::unique_ptr<ControlPeer> createButton(FormPeer &window, CommandButton &button,
                                              const PeerRequest &request) override;
    std::unique_ptr<ControlPeer> createComboBox(FormPeer &window, ComboBox &list,
                                                const PeerRequest &request) override;
    std::unique_ptr<ControlPeer> createTextBox(FormPeer &window, TextBox &box, const PeerRequest &request) override;
    std::unique_ptr<ControlPeer> createTimer(FormPeer &window, Timer &timer, int interval, bool running) override;

    std::optional<std::string> resourceBytes(std::string_view name) override;
    std::string readFile(std::string_view path, std::uintmax_t maxSize) override;
    double logicalDpi() const override;
    InputSettings inputSettings() const override;
    void showReport(const RuntimeError &error) override;
};

} // namespace forms::web

#endif
