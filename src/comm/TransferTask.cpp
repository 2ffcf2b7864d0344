#include "TransferTask.h"

#include "CurlConfig.h"

namespace tavrel {

TransferTask::TransferTask(QObject* parent)
    : ProcessTask(parent)
    , m_program(defaultProgram())
{}

QString TransferTask::defaultProgram()
{
    return QStringLiteral("/usr/bin/curl");
}

void TransferTask::start(const QString& workingDirectory, const QStringList& arguments)
{
    Q_ASSERT(!m_started);
    m_started = true;
    const std::optional<QByteArray> config = CurlConfig::fromArguments(arguments);
    if (!config) {
        finishLater(-1);
        return;
    }
    launch(m_program, {QStringLiteral("-K"), QStringLiteral("-")}, workingDirectory, config);
}

} // namespace tavrel
