#ifndef FORMS_FORMPEER_H
#define FORMS_FORMPEER_H

#include "control.h"
#include "surface.h"

#include <optional>
#include <vector>

namespace forms {

struct PeerRequest;

// The backend's side of a window, on which the form's surface lies.
class FormPeer : public ControlPeer, public SurfaceHost
{
public:
    // A windowless control that the window paints, told front to back, for a
    // backend that describes them to assistive technology on its own.
    virtual void addWindowless(Control &, const PeerRequest &) {}
    // The windowed controls in the order Tab moves the focus; the first has it
    // when the window is shown.
    virtual void setFocusOrder(const std::vector<Control *> &order) = 0;
    virtual void show() = 0;
    // The outer height in pixels once the window system has placed the window.
    virtual std::optional<double> shownOuterHeight() const = 0;
    // Closes the window and ends the program with the given exit status.
    virtual void end(int status) = 0;
};

} // namespace forms

#endif
