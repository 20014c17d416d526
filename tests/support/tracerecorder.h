#ifndef TRACERECORDER_H
#define TRACERECORDER_H

#include <QStringList>
#include <QtGlobal>

// Switches the runtime's trace on while it lives and collects its lines as
// Qt's default message pattern prints them: "forms.property: set Image1.Top 4260".
class TraceRecorder
{
public:
    TraceRecorder();
    ~TraceRecorder();

    const QStringList &lines() const { return m_lines; }
    QStringList lines(const QString &prefix) const;
    void clear() { m_lines.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_lines;
    QtMessageHandler m_previous;
};

#endif
