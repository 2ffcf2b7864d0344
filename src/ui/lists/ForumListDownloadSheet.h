#pragma once

// The forum list download sheet (`forumListDLPPanel`) of the forum list window: the URL
// (`forumListDLPURLText`), a status line (`forumListDLPStatusText`), the progress
// (`forumListDLPProgressIndicator`, 0-100), Download (`forumListDLPDownloadButton`) and Cancel
// (`forumListDLPCancelButton`).

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tavrel {

class ForumListDownloadSheet : public QDialog
{
    Q_OBJECT

public:
    explicit ForumListDownloadSheet(QWidget* parent);

    // Shows the sheet with the URL, an empty status, the progress at 0 and both buttons on.
    void showSheet(const QString& url);
    QString url() const;
    void setStatusText(const QString& text);
    void setProgress(int percent);
    void setButtonsEnabled(bool enabled);

    QPushButton* downloadButton() const { return m_downloadButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QProgressBar* progress() const { return m_progress; }

signals:
    void downloadClicked();
    void cancelClicked();

protected:
    // Escape and the close button cancel as Cancel does.
    void reject() override;

private:
    QLineEdit* m_urlText;
    QLabel* m_statusText;
    QProgressBar* m_progress;
    QPushButton* m_downloadButton;
    QPushButton* m_cancelButton;
};

} // namespace tavrel
