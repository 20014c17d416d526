#ifndef FORMS_WIN32BACKEND_H
#define FORMS_WIN32BACKEND_H

#include "backend.h"

namespace forms::win32 {

// The runtime on the Win32 API: a form is a top-level window that paints its
// surface, its windowed controls the system's own child windows.
class Win32Backend : public Backend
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

} // namespace forms::win32

#endif
