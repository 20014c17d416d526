#include "application.h"
#include "errorreport.h"
#include "fonts.h"
#include "form.h"
#include "reportbox.h"
#include "runtimeerror.h"
#include "translator.h"

#include <QApplication>

#include <cstdio>

namespace forms {

namespace {

// The line on standard error stays English whatever the language, so that
// scripts and logs read it alike; the box speaks the user's language.
void showReport(const RuntimeError &error)
{
    std::fprintf(stderr, "%s\n", error.reportLine(programName()).c_str());
    std::fflush(stderr);
    qt::ReportBox box(error, QString::fromStdString(programName()), QApplication::activeWindow());
    box.exec();
}

} // namespace

int run(int argc, char **argv, const std::string &name, const std::function<std::unique_ptr<Form>()> &createForm)
{
    setProgramName(name);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(name));
    qt::installTranslator();
    qt::installFontSubstitutes();
    setErrorReporter(showReport);

    const std::unique_ptr<Form> form = openForm(createForm);
    if (!form)
        return 1;
    return QApplication::exec();
}

} // namespace forms
