#ifndef FORMS_FORMACCESS_H
#define FORMS_FORMACCESS_H

#include "form.h"
#include "formpeer.h"
#include "surface.h"

namespace forms {

// What the runtime and its tests reach of a form beyond what programs see:
// its window, its surface, and the dispatch of the events that input raises.
class FormAccess
{
public:
    static FormPeer *peer(const Form &form) { return form.formPeer(); }
    // Null until the window exists.
    static Surface *surface(const Form &form) { return form.surface(); }
    // Runs the handler of an event to its end; a run-time error ends the program.
    static void dispatch(Form &form, Control &source, Event event) { form.dispatch(source, event); }
};

} // namespace forms

#endif
