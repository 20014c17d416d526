#ifndef TRACERECORDER_H
#define TRACERECORDER_H

#include <QStringList>

// Switches the runtime's trace on while it lives and collects its lines as the
// runtime writes them: "forms.property: set Image1.Top 4260".
class TraceRecorder
{
public:
    TraceRecorder();
    ~TraceRecorder();

    TraceRecorder(const TraceRecorder &) = delete;
    TraceRecorder &operator=(const TraceRecorder &) = delete;

    const QStringList &lines() const { return m_lines; }
    QStringList lines(const QString &prefix) const;
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

#endif
