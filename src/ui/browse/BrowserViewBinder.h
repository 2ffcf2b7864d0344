#pragma once

// Wires the main window's views to the browser logic: the two models, the selections both
// ways, what the message text view shows, the labels, the bar's controls and the reading
// keys. Selections made by the logic are mirrored into the views without being reported
// back as user choices.

#include "app/browse/BrowserRoles.h"
#include "app/browse/ReadingNavigator.h"

#include <QList>
#include <QObject>

class QItemSelection;

namespace tavrel {

class BoardBrowser;
class MessageThreadModel;
class Preferences;
class ReadAfterShown;
class ReadingNavigator;
class TavrelWindow;

class BrowserViewBinder : public QObject
{
    Q_OBJECT

public:
    BrowserViewBinder(TavrelWindow& window, BoardBrowser& browser, ReadingNavigator& navigator,
                      Preferences& preferences, QObject* parent = nullptr);

    // Space or the read button / menu item: page down, or mark read and move on.
    void readMidoku();
    // After the board tree was rebuilt: forums expanded, row 0 in view.
    void showTreeTop();

    // The message list in columns with the comment tree (on), or the one-column list; kept in
    // the preferences. The selection stays.
    void setColumnsView(bool on);
    bool columnsView() const;
    // Keeps the columns' widths and order in the preferences.
    void saveColumnState();

signals:
    // A selection or the list changed: menus may need another state.
    void selectionChanged();

private:
    void bindModels();
    void connectListSelection();
    void restoreColumnState();
    void bindBrowserSignals();
    void bindBar();
    void boardSelectionChanged();
    void messageSelectionChanged();
    void selectBoardRow(int row, Reveal reveal);
    void selectMessageRows(const QList<int>& rows, Reveal reveal);
    void revealMessageRow(int row, Reveal reveal);
    void readingKey(ReadingNavigator::ReadingKey key);
    void useOriginalColorChanged(bool on);
    void setBrowseTextViewBoundsSize();

    TavrelWindow& m_window;
    BoardBrowser& m_browser;
    ReadingNavigator& m_navigator;
    Preferences& m_preferences;
    MessageThreadModel* m_thread;
    // Marks a message read once it was shown long enough, when the preferences ask for it.
    ReadAfterShown* m_readAfterShown;
    // Set while the logic's own selection is copied into a view.
    bool m_mirroring = false;
};

} // namespace tavrel
