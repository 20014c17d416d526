#ifndef FORMS_ERRORREPORT_H
#define FORMS_ERRORREPORT_H

#include <functional>
#include <string>

namespace forms {

class RuntimeError;

using ErrorReporter = std::function<void(const RuntimeError &)>;

// The one hook through which every run-time error is reported: a message box
// in the programs, a recorder in tests. An empty reporter restores the default,
// which writes the report line to standard error.
void setErrorReporter(ErrorReporter reporter);
void reportError(const RuntimeError &error);

// The report as one English line on standard error, whatever the language of
// the box, so that scripts and logs read it alike:
// "Corvanta: run-time error 53: File not found: jacket_1.jpg".
void writeReportLine(const RuntimeError &error);

// The program's name, which titles the report.
void setProgramName(std::string name);
const std::string &programName();

} // namespace forms

#endif
