#pragma once

// The message text view: shows a MessageDisplay, reports the links clicked in it, and hands
// the reading keys (space, arrows, Return, Shift+Return) to whoever drives reading.

#include "app/MessageDisplay.h"
#include "app/ReadingNavigator.h"

#include <QTextBrowser>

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

signals:
    void readingKeyPressed(tavrel::ReadingNavigator::ReadingKey key);
    // A link of the message was clicked; whoever opens links answers it.
    void linkClicked(const QString& url);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openLink(const QUrl& url);
    // Moves the insertion point to the beginning of the text, which scrolls to the top.
    void moveToStart();
    void sizeToWholePages();

    double m_baseFontSize;
};

} // namespace tavrel
