#include "reportbox.h"
#include "report.h"
#include "runtimeerror.h"

#include <QLocale>
#include <QPushButton>

namespace forms::qt {

ReportBox::ReportBox(const RuntimeError &error, const QString &programName, QWidget *parent)
    : QMessageBox(parent)
{
    const ReportContent content = reportContent(error, programName.toStdString(),
                                                languageOf(QLocale().name().toStdString()));
    setIcon(QMessageBox::Critical);
    setWindowTitle(QString::fromStdString(content.title));
    setText(QString::fromStdString(content.text));
    // A button of our own, so that its text is in the same language.
    setDefaultButton(addButton(QString::fromStdString(content.button), QMessageBox::AcceptRole));
}

} // namespace forms::qt
