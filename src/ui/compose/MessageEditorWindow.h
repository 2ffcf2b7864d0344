#pragma once

// The message editor window: sender name, e-mail, title, link, post address, deletion and
// protection passwords, the tag check box, the body, the signature pull-down, the length label
// and the preview button. It holds the widgets only (named after their outlets); MessageEditor
// fills and reads them. Closing asks the owner first.

#include <QMainWindow>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavrel {

class MessageEditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MessageEditorWindow(QWidget* parent = nullptr);

    QLineEdit* nameText() const { return m_name; }
    QLineEdit* mailAddressText() const { return m_mail; }
    QLineEdit* titleText() const { return m_title; }
    QLineEdit* linkText() const { return m_link; }
    QLineEdit* postURLText() const { return m_postURL; }
    QPlainTextEdit* contentsText() const { return m_contents; }
    QLineEdit* sakujoPasswordText() const { return m_sakujoPassword; }
    QCheckBox* useTagCheckBox() const { return m_useTag; }
    QLineEdit* hogoPasswordText() const { return m_hogoPassword; }
    QLabel* mojisuText() const { return m_mojisu; }
    QComboBox* syomeiPullDown() const { return m_syomei; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* fontButton() const { return m_font; }

    // Asked when the user closes the window; the window stays open when it answers false.
    void setShouldClose(std::function<bool()> shouldClose) { m_shouldClose = std::move(shouldClose); }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* m_name;
    QLineEdit* m_mail;
    QLineEdit* m_title;
    QLineEdit* m_link;
    QLineEdit* m_postURL;
    QPlainTextEdit* m_contents;
    QLineEdit* m_sakujoPassword;
    QCheckBox* m_useTag;
    QLineEdit* m_hogoPassword;
    QLabel* m_mojisu;
    QComboBox* m_syomei;
    QPushButton* m_preview;
    QPushButton* m_font;
    std::function<bool()> m_shouldClose;
};

} // namespace tavrel
