#include "tracerecorder.h"

#include <QLoggingCategory>

namespace {
TraceRecorder *active = nullptr;
}

TraceRecorder::TraceRecorder()
{
    active = this;
    m_previous = qInstallMessageHandler(handle);
    QLoggingCategory::setFilterRules(QStringLiteral("forms.*=true"));
}

TraceRecorder::~TraceRecorder()
{
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(m_previous);
    active = nullptr;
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

void TraceRecorder::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString category = QString::fromUtf8(context.category ? context.category : "");
    if (active && category.startsWith(QLatin1String("forms.")))
        active->m_lines << category + QStringLiteral(": ") + message;
    else if (active && active->m_previous)
        active->m_previous(type, context, message);
}
