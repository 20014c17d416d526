#include "application.h"
#include "errorreport.h"
#include "fonts.h"
#include "form.h"
#include "runtimeerror.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace forms {

namespace {

void showReport(const RuntimeError &error)
{
    std::fprintf(stderr, "%s\n", error.reportLine(programName()).c_str());
    std::fflush(stderr);
    QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(programName()),
                          QStringLiteral("Run-time error %1:\n\n%2")
                              .arg(error.number())
                              .arg(QString::fromStdString(error.message())));
}

} // namespace

int run(int argc, char **argv, const std::string &name, const std::function<std::unique_ptr<Form>()> &createForm)
{
    setProgramName(name);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(name));
    qt::installFontSubstitutes();
    setErrorReporter(showReport);

    std::unique_ptr<Form> form;
    try {
        form = createForm();
    } catch (const RuntimeError &error) {
        reportError(error);
        return 1;
    }
    if (!form->start())
        return 1;
    return QApplication::exec();
}

} // namespace forms
