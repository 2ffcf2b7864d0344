#pragma once

// The MyDesk message editor window: the recipient's member ID and name, the body and the
// signature pull-down. Widgets only (named after their outlets); MyDeskMessageEditorCntl
// fills and reads them. Closing asks the owner first.

#include <QMainWindow>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tavrel {

class MyDeskMessageEditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MyDeskMessageEditorWindow(QWidget* parent = nullptr);

    QPlainTextEdit* contentsTextView() const { return m_contents; }
    QLineEdit* idTextField() const { return m_id; }
    QLineEdit* nameTextField() const { return m_name; }
    QComboBox* syomeiPulldownButton() const { return m_syomei; }

    void setShouldClose(std::function<bool()> shouldClose) { m_shouldClose = std::move(shouldClose); }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* m_contents;
    QLineEdit* m_id;
    QLineEdit* m_name;
    QComboBox* m_syomei;
    std::function<bool()> m_shouldClose;
};

} // namespace tavrel
