#ifndef FORMS_TEXTBOX_H
#define FORMS_TEXTBOX_H

#include "textcontrol.h"

namespace forms {

// A one-line text field whose Text the handlers set and the user may edit.
class TextBox : public TextControl
{
public:
    using TextControl::TextControl;

    std::unique_ptr<ControlPeer> createPeer(Backend &backend, FormPeer &window,
                                            const PeerRequest &request) override;
};

} // namespace forms

#endif
