#ifndef FORMS_WIN32_USERLANGUAGE_H
#define FORMS_WIN32_USERLANGUAGE_H

#include "report.h"

namespace forms::win32 {

// The language the user reads the system in, which the runtime's own texts
// speak: the report box, what assistive technology reads out.
Language userLanguage();

} // namespace forms::win32

#endif
