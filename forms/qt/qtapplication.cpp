/*
 * Brings a Qt program up in order, fonts before the first form, and runs its event loop.
 */
#include "application.h"
#include "backend.h"
#include "errorreport.h"
#include "fonts.h"
#include "form.h"
#include "runtimeerror.h"

#include <QApplication>

namespace forms {

int run(int argc, char **argv, const std::string &name, const std::function<std::unique_ptr<Form>()> &createForm)
{
    setProgramName(name);
    // Works alongside QApplication's construction; the join below ends it before substitutes are
    // installed or a form opens.
    std::jthread fontConfiguration = qt::loadFontConfiguration();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(name));
    fontConfiguration.join();
    qt::installFontSubstitutes();
    setErrorReporter([](const RuntimeError &error) { backend().showReport(error); });

    const std::unique_ptr<Form> form = openForm(createForm);
    if (!form)
        return 1;
    return QApplication::exec();
}

} // namespace forms
