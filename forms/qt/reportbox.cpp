#include "reportbox.h"
#include "runtimeerror.h"

#include <QCoreApplication>
#include <QPushButton>

namespace forms::qt {

ReportBox::ReportBox(const RuntimeError &error, const QString &programName, QWidget *parent)
    : QMessageBox(parent)
{
    setIcon(QMessageBox::Critical);
    setWindowTitle(programName);
    setText(tr("Run-time error %1:\n\n%2").arg(error.number()).arg(translatedMessage(error)));
    // A button of our own, so that its text is translated with the rest.
    setDefaultButton(addButton(tr("OK"), QMessageBox::AcceptRole));
}

QString ReportBox::translatedMessage(const RuntimeError &error)
{
    const QString text = QCoreApplication::translate("forms::ReportText", error.text().c_str());
    return QString::fromStdString(fillIn(text.toStdString(), error.arguments()));
}

} // namespace forms::qt
