#pragma once

// Alerts of a program without windows: each alert becomes one line on standard error,
// "<program>: <title>: <message>", and answers with its default button. The beep is silent.
// It counts the alerts, so the program can tell whether anything went wrong.

#include "platform/AlertPanel.h"

#include <QByteArray>

namespace tavrel {

class ConsoleAlertPanel : public AlertPanel
{
public:
    explicit ConsoleAlertPanel(const QByteArray& program);

    AlertAnswer runAlert(const AlertRequest& request) override;
    void beep() override {}

    int alertCount() const { return m_alertCount; }

    // The line written for an alert, without the line end.
    static QString line(const QByteArray& program, const AlertRequest& request);

private:
    QByteArray m_program;
    int m_alertCount = 0;
};

} // namespace tavrel
