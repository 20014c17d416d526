#ifndef FORMS_SYSTEMSETUP_H
#define FORMS_SYSTEMSETUP_H

namespace forms::win32 {

// What a process sets up before it makes a form's window: COM, through which
// pictures are decoded, and the common controls, whose controls the window holds.
void setUpSystem();

} // namespace forms::win32

#endif
