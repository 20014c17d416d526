/*
 * Enables the forms trace categories and appends each line to m_lines. The sink captures this, so
 * the destructor removes it before the list is destroyed.
 */
#include "tracerecorder.h"

#include "forms/core/trace.h"

TraceRecorder::TraceRecorder()
{
    forms::trace::setRules("forms.*=true");
    forms::trace::setSink([this](std::string_view line) {
        // The length is passed because a string_view need not end in a null.
        m_lines << QString::fromUtf8(line.data(), qsizetype(line.size()));
    });
}

TraceRecorder::~TraceRecorder()
{
    forms::trace::setSink(nullptr);
    forms::trace::setRules("");
}

QStringList TraceRecorder::lines(const QString &prefix) const
{
    QStringList matching;
    for (const QString &line : m_lines) {
        if (line.startsWith(prefix))
            matching << line;
    }
    return matching;
}
