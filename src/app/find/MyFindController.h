#pragma once

// The find panel's logic: searches the message texts (as shown), memos, titles or handle
// names forward or backward from the selected message, inside that message, through the
// displayed board or on through the board tree; keeps the search history. A hit is shown as a
// click in the message list shows a message, with the found characters selected in the
// message or memo text view; a failed search beeps and says so.
//
// Across boards it asks a BoardHitSource (the search index), when it has one, which board
// holds the next hit, and goes straight there; without one it walks the boards one by one,
// showing each.

#include "app/find/BoardHitSource.h"
#include "app/find/FindKind.h"
#include "app/find/TextFinder.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class FindViews;

class MyFindController : public QObject
{
    Q_OBJECT

public:
    MyFindController(BoardBrowser& browser, FindViews& views, AlertPanel& alerts, QObject* parent = nullptr);

    // The index to ask across boards; null: walk the boards.
    void setBoardHitSource(BoardHitSource* source) { m_hitSource = source; }

    // Shows the panel with the first history entry (or nothing) in the field.
    void orderFrontMyFindPanel();
    // Search forward / backward for the kind chosen in the panel.
    void findNext();
    void findPrev();

    void findNextMessage();
    void findPrevMessage();
    void findNextMemo();
    void findPrevMemo();
    void findNextTitle();
    void findPrevTitle();
    void findNextHandle();
    void findPrevHandle();

    // Every hit over all boards for the kind chosen in the panel (the displayed board is saved
    // first, so the files hold what the list holds); nothing without a search string or a
    // BoardHitSource.
    std::optional<QList<FindHit>> findAll();
    // Shows a hit of findAll as a click on its message does, with the hit selected; false,
    // after a beep, when its board or message is no longer there.
    bool showFindHit(const FindHit& hit, FindKind kind);
    // The kind chosen in the panel.
    std::optional<FindKind> kind() const;

    // The search field's list.
    int numberOfItemsInComboBox() const { return int(m_kensakuMojiretsuArray.size()); }
    QString comboBoxObjectValueForItemAtIndex(int index) const
    {
        return m_kensakuMojiretsuArray.value(index);
    }
    const QStringList& kensakuMojiretsuArray() const { return m_kensakuMojiretsuArray; }
    const QString& kensakuString() const { return m_kensakuString; }

    // The options the panel shows now.
    FindOptions options() const;
    FindScope scope() const;

signals:
    // The history grew (the panel's list is to be reloaded).
    void historyChanged();

private:
    // Takes the search string from the panel when it is key; false when it is empty.
    bool takeSearchString();
    void findText(FindKind kind, bool backward);
    void findWhole(FindKind kind, bool backward);
    // The text of row `row` of the displayed list that a `kind` search looks at.
    QString searchedText(int row, FindKind kind) const;
    // Moves to the next board to search; false when there is none.
    bool nextBoard(int& board, bool backward, FindKind kind, const TextFinder& finder);
    void showHit(int row, FindKind kind, std::optional<TextRange> range);
    void notFound();

    BoardBrowser& m_browser;
    FindViews& m_views;
    AlertPanel& m_alerts;
    BoardHitSource* m_hitSource = nullptr;
    QStringList m_kensakuMojiretsuArray;
    QString m_kensakuString;
};

} // namespace tavrel
