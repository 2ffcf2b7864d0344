#pragma once

// The message text view: shows a MessageDisplay, reports the links clicked in it, and hands
// the reading keys (space, arrows, Return, Shift+Return) to whoever drives reading.

#include "app/browse/MessageDisplay.h"
#include "app/browse/ReadingNavigator.h"

#include <QList>
#include <QTextBrowser>

class QAction;
class QMenu;

namespace tavrel {

class MessageTextView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit MessageTextView(QWidget* parent = nullptr);

    // Shows a message at its start; with whole-page sizing on, the text is lengthened so that
    // paging ends exactly on its last page.
    void showDisplay(const MessageDisplay& display, bool completePage = false);
    void clearDisplay();
    void setBackground(const QColor& color);

    // The vertical scroller as the reading logic sees it.
    ReadingNavigator::Scroller scroller() const;
    double scrollPosition() const { return scroller().position; }
    // Scrolls one page down, keeping a strip of the previous page in view.
    void pageDown();
    // How far one page scrolls.
    int pageHeight() const;

    // The message commands of the context menu, after copying and the link's own items;
    // nullptr stands for a separator.
    void setContextActions(const QList<QAction*>& actions) { m_contextActions = actions; }
    // The context menu for a click at `position` (viewport coordinates): copy, select all, the
    // link's items when the click is on a link, then the message commands. The caller owns
    // the menu.
    QMenu* makeContextMenu(const QPoint& position);

signals:
    void readingKeyPressed(tavrel::ReadingNavigator::ReadingKey key);
    // A link of the message was clicked; whoever opens links answers it.
    void linkClicked(const QString& url);
    // Before a context menu is shown: its items' states may need updating.
    void contextMenuAboutToShow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void openLink(const QUrl& url);
    // Moves the insertion point to the beginning of the text, which scrolls to the top.
    void moveToStart();
    void sizeToWholePages();

    double m_baseFontSize;
    QList<QAction*> m_contextActions;
};

} // namespace tavrel
