/*
 * Sends run-time errors to a replaceable reporter, by default a line on stderr that opens with the
 * program's name as set at that moment.
 */
#include "errorreport.h"
#include "runtimeerror.h"

#include <cstdio>

namespace forms {

namespace {

// A local static is built on first use, so it is ready even for a call made during static
// initialisation elsewhere.
std::string &nameStorage()
{
    static std::string name = "Program";
    return name;
}

ErrorReporter &reporterStorage()
{
    static ErrorReporter reporter = writeReportLine;
    return reporter;
}

} // namespace

void writeReportLine(const RuntimeError &error)
{
    std::fprintf(stderr, "%s\n", error.reportLine(programName()).c_str());
    std::fflush(stderr);
}

void setErrorReporter(ErrorReporter reporter)
{
    // An empty reporter restores the default, so reportError() has a target to call.
    reporterStorage() = reporter ? std::move(reporter) : ErrorReporter(writeReportLine);
}

void reportError(const RuntimeError &error)
{
    reporterStorage()(error);
}

void setProgramName(std::string name)
{
    nameStorage() = std::move(name);
}

const std::string &programName()
{
    return nameStorage();
}

} // namespace forms
