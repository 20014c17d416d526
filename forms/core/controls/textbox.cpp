/*
 * Has the backend make the text box's peer, handing itself along.
 */
#include "textbox.h"
#include "backend.h"

namespace forms {

std::unique_ptr<ControlPeer> TextBox::createPeer(Backend &backend, FormPeer &window, const PeerRequest &request)
{
    return backend.createTextBox(window, *this, request);
}

} // namespace forms
