/*
 * Writes log lines to syslog under the given identity. When standard error is a terminal, each
 * line is also printed there, prefixed with that identity.
 */
#include "SyslogSystemLog.h"

#include <syslog.h>
#include <unistd.h>

#include <cstdio>

namespace tavrel {

SyslogSystemLog::SyslogSystemLog(const QByteArray& identity)
    : m_identity(identity)
    , m_toStandardError(isatty(STDERR_FILENO) == 1)
{
    // LOG_PID adds the process id to each entry.
    openlog(m_identity.constData(), LOG_PID, LOG_USER);
}

SyslogSystemLog::~SyslogSystemLog()
{
    closelog();
}

void SyslogSystemLog::writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    // The line is data, never a format.
    syslog(LOG_NOTICE, "%s", bytes.constData());
    // The echo uses the same UTF-8 bytes, in the form "<identity>: <line>".
    if (m_toStandardError)
        std::fprintf(stderr, "%s: %s\n", m_identity.constData(), bytes.constData());
}

} // namespace tavrel
