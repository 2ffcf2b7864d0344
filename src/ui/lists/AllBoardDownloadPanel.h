#pragma once

// The all-board list download panel (`myBoardListDownloadPanel`): the URL of the service's
// complete board list (`myBoardListDownloadURLText`), a message line, OK and Cancel. The
// download itself is BoardListDownload's.

#include "comm/BoardListPanel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrel {

class AllBoardDownloadPanel
    : public QDialog
    , public BoardListPanel
{
    Q_OBJECT

public:
    AllBoardDownloadPanel(const QString& defaultUrl, QWidget* parent);

    void showPanel() override;
    void closePanel() override;
    void setButtonsEnabled(bool enabled) override;
    void setMessageText(const QString& text) override;
    QString urlText() const override;

signals:
    void okClicked();
    void cancelClicked();

protected:
    void reject() override;

private:
    QLineEdit* m_urlText;
    QLabel* m_messageText;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace tavrel
