#ifndef FORMS_REPORTBOX_H
#define FORMS_REPORTBOX_H

#include <QMessageBox>

namespace forms {
class RuntimeError;
}

namespace forms::qt {

// The message box that reports a run-time error, in the user's language
// where the runtime has a translation.
class ReportBox : public QMessageBox
{
    Q_OBJECT

public:
    ReportBox(const RuntimeError &error, const QString &programName, QWidget *parent = nullptr);

    // The error's message in the user's language: its fixed text translated,
    // what it is about (a file name, a control) as it stands.
    static QString translatedMessage(const RuntimeError &error);
};

} // namespace forms::qt

#endif
