#include "application.h"
#include "errorreport.h"
#include "fonts.h"
#include "form.h"
#include "reportbox.h"
#include "runtimeerror.h"

#include <QApplication>

namespace forms {

namespace {

void showReport(const RuntimeError &error)
{
    writeReportLine(error);
    qt::ReportBox box(error, QString::fromStdString(programName()), QApplication::activeWindow());
    box.exec();
}

} // namespace

int run(int argc, char **argv, const std::string &name, const std::function<std::unique_ptr<Form>()> &createForm)
{
    setProgramName(name);
    std::jthread fontConfiguration = qt::loadFontConfiguration();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(name));
    fontConfiguration.join();
    qt::installFontSubstitutes();
    setErrorReporter(showReport);

    const std::unique_ptr<Form> form = openForm(createForm);
    if (!form)
        return 1;
    return QApplication::exec();
}

} // namespace forms
