/*
 * Shows a message's HTML in a read-only text browser at the display's zoom and font, and passes
 * links, reading keys and context-menu requests out as signals. showDisplay sets the font and
 * style sheet first, then the HTML. It can then pad the document so paging ends on whole pages,
 * and finally returns to the start. The scroller snapshot, pageHeight and pageDown all read the
 * same vertical scroll bar, which the reading logic drives in answer to readingKeyPressed.
 */
#include "ui/browse/MessageTextView.h"

#include "app/browse/ViewGeometry.h"
#include "ui/browse/BrowserContextMenus.h"
#include "ui/common/Variant.h"
#include "uitexts/UiTexts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextFrame>
#include <QTimer>

namespace tavrel {

// The widget's own point size becomes the unzoomed base; a font set in pixels reports -1 points,
// and then 10 points is used.
MessageTextView::MessageTextView(QWidget* parent)
    : QTextBrowser(parent)
    , m_baseFontSize(font().pointSizeF() > 0 ? font().pointSizeF() : 10.0)
{
    // The browser follows no link itself: anchorClicked goes to openLink, which only emits
    // linkClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    document()->setDocumentMargin(12);
    connect(this, &QTextBrowser::anchorClicked, this, &MessageTextView::openLink);
}

void MessageTextView::showDisplay(const MessageDisplay& display, bool completePage)
{
    QFont base = font();
    // A zoom of 0 or less counts as 1; with a base of 10 points and a zoom of 1.5 the text is 15
    // points.
    base.setPointSizeF(m_baseFontSize * (display.zoom > 0 ? display.zoom : 1.0));
    if (display.fontFamily && !display.fontFamily->isEmpty())
        base.setFamily(*display.fontFamily);
    document()->setDefaultFont(base);
    document()->setDefaultStyleSheet(display.styleSheet);
    // The default font and style sheet are set before the HTML so that the new text is laid out
    // with them.
    setHtml(display.html);
    if (completePage)
        sizeToWholePages();
    // Tavrel draws the new text before moving to its start, and moves there once more when
    // the layout has settled; TavrelLite does neither.
    if (!isLiteVariant())
        viewport()->repaint();
    moveToStart();
    if (!isLiteVariant())
        QTimer::singleShot(20, this, &MessageTextView::moveToStart);
}

void MessageTextView::moveToStart()
{
    // A range selected since the message was shown (a hit of a search) stays selected.
    if (textCursor().hasSelection())
        return;
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

void MessageTextView::sizeToWholePages()
{
    const double textHeight = document()->size().height();
    const std::optional<double> frame =
        ViewGeometry::completePageHeight(textHeight, viewport()->height(), 1.0);
    if (!frame)
        return;
    // The rule gives the height of a frame drawn 10 units shorter than the text it holds;
    // here the document itself is lengthened, so those 10 units are added back.
    const double extra = *frame + 10 - textHeight;
    // For example, text 950 high and a frame of 1000 give 1000 + 10 - 950 = 60 more units of
    // bottom margin; a result of 0 or less adds nothing.
    if (extra <= 0)
        return;
    // Growing the root frame's bottom margin puts the blank space after the last line of text.
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setBottomMargin(format.bottomMargin() + extra);
    document()->rootFrame()->setFrameFormat(format);
}

void MessageTextView::clearDisplay()
{
    clear();
}

void MessageTextView::setBackground(const QColor& color)
{
    QPalette palette = this->palette();
    // Base is the palette role the browser's viewport is filled with.
    palette.setColor(QPalette::Base, color);
    setPalette(palette);
}

ReadingNavigator::Scroller MessageTextView::scroller() const
{
    const QScrollBar* bar = verticalScrollBar();
    ReadingNavigator::Scroller result;
    // When the text fits and the bar has no range, the scroller is disabled and its position keeps
    // the Scroller's default.
    result.enabled = bar->maximum() > bar->minimum();
    if (result.enabled)
        result.position = double(bar->value() - bar->minimum()) / double(bar->maximum() - bar->minimum());
    return result;
}

int MessageTextView::pageHeight() const
{
    // The same overlap of 20 that whole-page sizing counts with.
    return qMax(viewport()->height() - 20, 1);
}

void MessageTextView::pageDown()
{
    QScrollBar* bar = verticalScrollBar();
    // Clamped to the maximum, so a step from the last page ends exactly at the bottom; with a
    // 500-pixel viewport each step is 480 pixels, and a viewport of 20 or less still moves 1
    // pixel.
    bar->setValue(qMin(bar->value() + pageHeight(), bar->maximum()));
}

void MessageTextView::keyPressEvent(QKeyEvent* event)
{
    // Keys that readingKey does not recognise keep the browser's own handling; recognised keys are
    // accepted, so they stop here, and are emitted instead.
    const auto key = ReadingNavigator::readingKey(event->key(), event->modifiers());
    if (key == ReadingNavigator::ReadingKey::None) {
        QTextBrowser::keyPressEvent(event);
        return;
    }
    event->accept();
    emit readingKeyPressed(key);
}

QMenu* MessageTextView::makeContextMenu(const QPoint& position)
{
    emit contextMenuAboutToShow();
    auto* menu = new QMenu(this);
    QAction* copyItem = menu->addAction(uiText(u"CopyMenuTitle"), this, &QTextBrowser::copy);
    copyItem->setObjectName(QStringLiteral("CopyMenuTitle"));
    // Copy is enabled only while some text is selected.
    copyItem->setEnabled(textCursor().hasSelection());
    menu->addAction(uiText(u"SelectAllMenuTitle"), this, &QTextBrowser::selectAll)
        ->setObjectName(QStringLiteral("SelectAllMenuTitle"));
    const QString anchor = anchorAt(position);
    if (!anchor.isEmpty()) {
        menu->addSeparator();
        // The anchor is resolved against the document's source, so a relative link becomes a full
        // URL.
        const QUrl url = source().resolved(QUrl(anchor));
        menu->addAction(uiText(u"OpenLinkMenuTitle"), this, [this, url] { openLink(url); })
            ->setObjectName(QStringLiteral("OpenLinkMenuTitle"));
        menu->addAction(uiText(u"CopyLinkMenuTitle"), this,
                        [url] { QGuiApplication::clipboard()->setText(url.toString()); })
            ->setObjectName(QStringLiteral("CopyLinkMenuTitle"));
    }
    // The separator is added only when message commands follow it.
    if (!m_contextActions.isEmpty()) {
        menu->addSeparator();
        BrowserContextMenus::fill(*menu, m_contextActions);
    }
    return menu;
}

void MessageTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeContextMenu(event->pos());
    // The menu is shown even without message commands, since copy and select all are always in it.
    menu->exec(event->globalPos());
    delete menu;
}

void MessageTextView::openLink(const QUrl& url)
{
    // The URL is sent fully percent-encoded.
    emit linkClicked(url.toString(QUrl::FullyEncoded));
}

} // namespace tavrel
