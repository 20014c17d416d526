#ifndef FORMS_WEB_PAGE_H
#define FORMS_WEB_PAGE_H

#include "report.h"

namespace forms::web {

// The language the browser asks pages in.
Language pageLanguage();

} // namespace forms::web

#endif
