#ifndef ERRORRECORDER_H
#define ERRORRECORDER_H

#include "forms/runtimeerror.h"

#include <vector>

// Stands in for the message box while it lives: records every run-time error report.
class ErrorRecorder
{
public:
    ErrorRecorder();
    ~ErrorRecorder();

    const std::vector<forms::RuntimeError> &errors() const { return m_errors; }

private:
    std::vector<forms::RuntimeError> m_errors;
};

#endif
