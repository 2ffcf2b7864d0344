#include "ConsoleAlertPanel.h"

#include <cstdio>

namespace tavrel {

ConsoleAlertPanel::ConsoleAlertPanel(const QByteArray& program)
    : m_program(program)
{}

AlertAnswer ConsoleAlertPanel::runAlert(const AlertRequest& request)
{
    ++m_alertCount;
    const QByteArray bytes = line(m_program, request).toLocal8Bit();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
    return AlertAnswer::Default;
}

QString ConsoleAlertPanel::line(const QByteArray& program, const AlertRequest& request)
{
    // One line per alert: a message of several lines is joined with spaces.
    QString message = request.message;
    message.replace(u'\n', u' ');
    return QString::fromLocal8Bit(program) + u": " + request.title + u": " + message.simplified();
}

} // namespace tavrel
