#ifndef FORMS_REPORTBOX_H
#define FORMS_REPORTBOX_H

#include <QMessageBox>

namespace forms {
class RuntimeError;
}

namespace forms::qt {

// The message box that reports a run-time error, in the language of the
// user's locale where the runtime speaks it, else in English.
class ReportBox : public QMessageBox
{
    Q_OBJECT

public:
    ReportBox(const RuntimeError &error, const QString &programName, QWidget *parent = nullptr);
};

} // namespace forms::qt

#endif
