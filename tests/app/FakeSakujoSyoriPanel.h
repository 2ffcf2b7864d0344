/*
 * Each call only writes the public fields, so a test reads back visibility, button state and every
 * status and progress value in order.
 */
#pragma once

// The expiry deletion sheet for tests: records what the run shows.

#include "app/maintenance/SakujoSyoriPanel.h"

#include <QList>
#include <QStringList>

namespace tavrel::test {

class FakeSakujoSyoriPanel : public SakujoSyoriPanel
{
public:
    void showSakujoSyoriPanel() override
    {
        visible = true;
        buttonsEnabled = true;
        // Every show adds a 0 to the progress list and re-enables the buttons.
        progress.append(0);
    }
    void closeSakujoSyoriPanel() override { visible = false; }
    void setStatusText(const QString& text) override { statusTexts.append(text); }
    void setProgress(double percent) override { progress.append(percent); }
    void setButtonsEnabled(bool enabled) override { buttonsEnabled = enabled; }

    bool visible = false;
    bool buttonsEnabled = false;
    QStringList statusTexts;
    QList<double> progress;
};

} // namespace tavrel::test
