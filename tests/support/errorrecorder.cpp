/*
 * Installs a reporter that appends to m_errors through this, so the destructor must remove it.
 */
#include "errorrecorder.h"

#include "forms/errorreport.h"

ErrorRecorder::ErrorRecorder()
{
    forms::setErrorReporter([this](const forms::RuntimeError &error) { m_errors.push_back(error); });
}

ErrorRecorder::~ErrorRecorder()
{
    forms::setErrorReporter(nullptr);
}
