#ifndef FORMS_COMMANDBUTTON_H
#define FORMS_COMMANDBUTTON_H

#include "control.h"
#include "picture.h"

namespace forms {

// A push button; with Style 1 it shows its picture, and its down picture
// while held, and no text unless it stores a caption.
class CommandButton : public Control
{
public:
    CommandButton(Form &form, const ControlLayout &layout);

    const Picture &picture() const { return m_picture; }
    const Picture &downPicture() const { return m_downPicture; }
    // Whether the face shows the picture alone.
    bool showsPictureOnly() const;

    // The user pressed and released it, with the mouse or a key.
    void click();

    std::unique_ptr<ControlPeer> createPeer(Backend &backend, FormPeer &window,
                                            const PeerRequest &request) override;

private:
    Picture m_picture;
    Picture m_downPicture;
};

} // namespace forms

#endif
