#pragma once

// The memo window's logic: shows the memo of the selected message each time a message is
// shown (unrecorded edits are dropped), and records the window's text as the message's
// "Memo" in the displayed list. The board log file gets it at the next save point.

#include <QObject>
#include <QString>

namespace tavrel {

class BoardBrowser;

class TVLMemoController : public QObject
{
    Q_OBJECT

public:
    explicit TVLMemoController(BoardBrowser& browser, QObject* parent = nullptr);

    // The message at `row` of the displayed list was shown (-1: none).
    void displayMemoInMessage(int row);
    // The record button: `text` is the memo text view's whole text.
    void recordMemoToMessage(const QString& text);

    // The memo button's image: "memoImageExist.tif" when the selected message has a memo.
    bool memoExists() const { return m_memoExists; }
    static QString imageName(bool exists)
    {
        return exists ? QStringLiteral("memoImageExist.tif") : QStringLiteral("memoImage.tif");
    }
    // Memos recorded since the displayed board was last saved.
    bool hasRecordedMemos() const { return m_recorded; }
    void clearRecordedMemos() { m_recorded = false; }

signals:
    // The memo text view is to show `text` with the insertion point at its beginning.
    void memoTextShown(const QString& text);
    void memoImageChanged(bool exists);

private:
    void setMemoExists(bool exists);

    BoardBrowser& m_browser;
    bool m_memoExists = false;
    bool m_recorded = false;
};

} // namespace tavrel
