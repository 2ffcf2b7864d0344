#pragma once

// The board info download sheet (`forumListBDLPanel`) of the forum list window: which forum's
// board list is being downloaded (`forumListBDLStatusText`), the progress over the ticked
// forums (`forumListBDLProgressIndicator`) and Stop (`forumListBDLStopButton`).

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tavrel {

class BoardInfoDownloadSheet : public QDialog
{
    Q_OBJECT

public:
    explicit BoardInfoDownloadSheet(QWidget* parent);

    void showSheet();
    void setStatusText(const QString& text);
    // 0-100, a fraction of the forums.
    void setProgress(double percent);

    QLabel* statusText() const { return m_statusText; }
    QProgressBar* progress() const { return m_progress; }
    QPushButton* stopButton() const { return m_stopButton; }

signals:
    void stopClicked();

protected:
    // Escape and the close button stop the download as Stop does.
    void reject() override;

private:
    QLabel* m_statusText;
    QProgressBar* m_progress;
    QPushButton* m_stopButton;
};

} // namespace tavrel
