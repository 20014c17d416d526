#ifndef FORMS_WINDOWBUILDER_H
#define FORMS_WINDOWBUILDER_H

#include <memory>

namespace forms {

class Backend;
class Form;
class FormPeer;

// Makes a form's window and the peers of its controls through the backend:
// the window at its client size; the windowless controls told to it front to
// back; then every other control's peer back to front, each above those made
// before it, at its place in pixels, in its font; last the focus order, whose
// first control has the focus when the window opens.
std::unique_ptr<FormPeer> buildWindow(Form &form, Backend &backend);

} // namespace forms

#endif
