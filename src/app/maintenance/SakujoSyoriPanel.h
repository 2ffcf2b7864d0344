#pragma once

// The expiry deletion sheet as the deletion run sees it: a status line, a progress bar (0 to
// 100), and the start and exit buttons, which the run disables while it works. The window
// implements it; tests use a fake.

#include <QString>

namespace tavrel {

class SakujoSyoriPanel
{
public:
    virtual ~SakujoSyoriPanel() = default;

    // Shows the sheet with its opening status line, progress 0 and both buttons enabled.
    virtual void showSakujoSyoriPanel() = 0;
    virtual void closeSakujoSyoriPanel() = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setProgress(double percent) = 0;
    virtual void setButtonsEnabled(bool enabled) = 0;
};

} // namespace tavrel
