#pragma once

// The communication panel of a patrol without windows: every new status text becomes a
// progress line; the pop-up holds the settings names so the run can pick one. There is no
// ID and password sheet: a run without a service ID does not start.

#include "comm/CommunicationPanel.h"

#include <functional>

namespace tavrel {

class ConsoleCommunicationPanel : public CommunicationPanel
{
public:
    explicit ConsoleCommunicationPanel(std::function<void(const QString& line)> printLine);

    bool isPanelVisible() const override { return m_visible; }
    void bringPanelToFront() override {}
    void showPanel() override { m_visible = true; }
    void closePanel() override { m_visible = false; }

    // A text repeated as it is (a post retried, say) is printed once.
    void setStatusText(const QString& text) override;
    void setProgress(double) override {}
    void setCommandsEnabled(bool) override {}

    void setSettingsNames(const QStringList& names) override;
    QString selectedSettingsName() const override { return m_selected; }
    bool selectSettingsName(const QString& name) override;

    void showIDPasswordSheet(const QString&, const QString&) override {}
    void closeIDPasswordSheet() override {}

private:
    std::function<void(const QString&)> m_printLine;
    QString m_lastStatus;
    QStringList m_names;
    QString m_selected;
    bool m_visible = false;
};

} // namespace tavrel
