/*
 * Loads a button's pictures during construction and passes clicks to the form's event dispatch.
 */
#include "commandbutton.h"
#include "backend.h"
#include "form.h"
#include "formaccess.h"
#include "layout.h"

namespace forms {

CommandButton::CommandButton(Form &form, const ControlLayout &layout)
    : Control(form, layout.name, &layout)
{
    // An empty name means no picture and is not looked up.
    if (!layout.picture.empty())
        m_picture = resourcePicture(layout.picture);
    if (!layout.downPicture.empty())
        m_downPicture = resourcePicture(layout.downPicture);
}

// Both conditions count: style 1 with the caption "Go" gives false, and so does an empty caption
// under any other style.
bool CommandButton::showsPictureOnly() const
{
    return layout().style == 1 && layout().caption.empty();
}

void CommandButton::click()
{
    FormAccess::dispatch(form(), *this, Event::Click);
}

std::unique_ptr<ControlPeer> CommandButton::createPeer(Backend &backend, FormPeer &window,
                                                       const PeerRequest &request)
{
    return backend.createButton(window, *this, request);
}

} // namespace forms
