#pragma once

// The expiry deletion sheet (`sakujoSyoriPanel`): a modal dialog over the main window with the
// status line, a 0 to 100 progress bar, and the exit and start buttons. Escape and the title
// bar's close button act as the exit button, and do nothing while the buttons are disabled
// (during a run).

#include "app/maintenance/SakujoSyoriPanel.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace tavrel {

class ElidedLabel;

class SakujoSyoriSheet
    : public QDialog
    , public SakujoSyoriPanel
{
    Q_OBJECT

public:
    explicit SakujoSyoriSheet(QWidget* mainWindow);

    void showSakujoSyoriPanel() override;
    void closeSakujoSyoriPanel() override;
    void setStatusText(const QString& text) override;
    void setProgress(double percent) override;
    void setButtonsEnabled(bool enabled) override;

signals:
    void startClicked();
    void exitClicked();

public slots:
    void reject() override;

private:
    ElidedLabel* m_statusText;
    QProgressBar* m_progress;
    QPushButton* m_startButton;
    QPushButton* m_exitButton;
};

} // namespace tavrel
