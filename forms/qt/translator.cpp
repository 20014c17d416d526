#include "translator.h"

#include <QCoreApplication>
#include <QTranslator>

namespace forms::qt {

QTranslator *installTranslator(const QLocale &locale)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The compiled translations are built into the program.
    if (translator->load(locale, QStringLiteral("forms"), QStringLiteral("_"), QStringLiteral(":/i18n"))
        && QCoreApplication::installTranslator(translator)) {
        return translator;
    }
    delete translator;
    return nullptr;
}

} // namespace forms::qt
