#pragma once

// The memo window: the memo of the selected message in an editable text view, and the
// record button. Also draws the memo button's two images for the main window.

#include <QIcon>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace tavrel {

class MemoWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MemoWindow(QWidget* parent = nullptr);

    QPlainTextEdit* memoTextView() const { return m_memoTextView; }
    QPushButton* memoRecordButton() const { return m_memoRecordButton; }

    // Shows `text` with the insertion point at its beginning.
    void showMemo(const QString& text);
    // Brings the window to the front.
    void orderMemoViewWindow();

    // "memoImage.tif" (no memo) and "memoImageExist.tif": a blank note, and a note with lines.
    static QIcon memoImage(bool exists);

signals:
    // The record button, with the text view's whole text.
    void recordRequested(const QString& text);

private:
    QPlainTextEdit* m_memoTextView;
    QPushButton* m_memoRecordButton;
};

} // namespace tavrel
