#ifndef FORMS_TRANSLATOR_H
#define FORMS_TRANSLATOR_H

#include <QLocale>

class QTranslator;

namespace forms::qt {

// Installs the translation of the runtime's own texts (the reports and their
// box) into the given locale's language, where the runtime has one; the
// programs' texts are their own and never translated. Returns the installed
// translator, owned by the application, or null when the texts stay English.
QTranslator *installTranslator(const QLocale &locale = QLocale());

} // namespace forms::qt

#endif
