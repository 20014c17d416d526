#ifndef FORMS_WEB_PAGE_H
#define FORMS_WEB_PAGE_H

#include "report.h"

namespace forms {
class Form;
}

namespace forms::web {

// The language the browser asks pages in.
Language pageLanguage();

// The form of the program that runs in the page; null until it has started.
Form *runningForm();

} // namespace forms::web

#endif
