/*
 * Runs the client through ProcessTask with its arguments passed as a config on standard input. A
 * "-w" option is added so that standard output carries only the answer's HTTP status, and
 * httpStatus parses that output after the end.
 */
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
    // A task is started only once.
    Q_ASSERT(!m_started);
    m_started = true;
    // The status goes to standard output, where nothing else goes.
    QStringList withStatus = arguments;
    // Inserted before the last argument so the URL stays last; an empty list gets it at position
    // 0.
    withStatus.insert(qMax<qsizetype>(0, withStatus.size() - 1), QStringLiteral("-w%{http_code}"));
    const std::optional<QByteArray> config = CurlConfig::fromArguments(withStatus);
    if (!config) {
        // Deferred so that `ended` is emitted after start returns, as it is for a launched client.
        finishLater(-1);
        return;
    }
    keepOutput();
    // Cookie files and pages are the user's alone.
    createPrivateFiles();
    launch(m_program, {QStringLiteral("-K"), QStringLiteral("-")}, workingDirectory, config);
}

int TransferTask::httpStatus() const
{
    return httpStatusOf(output());
}

int TransferTask::httpStatusOf(const QByteArray& report)
{
    const QByteArray text = report.trimmed();
    // "404\n" trims to "404" and gives 404; "000" gives 0 by the range check; "1000" has four
    // digits and gives 0.
    if (text.size() != 3)
        return 0;
    bool ok = false;
    const int status = text.toInt(&ok);
    return ok && status >= 100 && status <= 599 ? status : 0;
}

} // namespace tavrel
