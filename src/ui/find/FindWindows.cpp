/*
 * Ties the find panel, the all-hits results window, the memo window and the source view to the
 * find and memo controllers and the search index, creating each window only when first needed.
 * Menu commands and panel buttons run through this object into MyFindController, which reads the
 * panel's settings and selects hits back through the FindViews overrides here. The index exists
 * only after setWarehouse, so every index step is skipped before then. Before a hit is selected,
 * its range is mapped from the searched text to the text the view actually holds.
 */
#include "ui/find/FindWindows.h"

#include "app/browse/BoardBrowser.h"
#include "app/find/SearchIndex.h"
#include "app/find/TVLSourceDocument.h"
#include "platform/SystemLog.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/SheetPlacement.h"
#include "ui/find/FindPanel.h"
#include "ui/find/FindResultsWindow.h"
#include "ui/find/MemoWindow.h"
#include "ui/find/SourceViewWindow.h"
#include "uitexts/UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace tavrel {

namespace {

// Selects `range` in a text view and scrolls it to the middle.
template<typename View>
void selectCentred(View* view, TextRange range)
{
    // Positions are clamped to 0..characterCount()-1, since the count includes the final paragraph
    // separator. In a document holding "abc" the count is 4, so a range at 5 of length 2 becomes
    // an empty selection at 3.
    QTextCursor cursor(view->document());
    const int end = view->document()->characterCount() - 1;
    cursor.setPosition(qBound(0, int(range.location), end));
    cursor.setPosition(qBound(0, int(range.end()), end), QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    // After ensureCursorVisible, the scroll bar is shifted by the gap between the selection's
    // centre and half the viewport's height, so the hit lands near the middle rather than at an
    // edge.
    QScrollBar* bar = view->verticalScrollBar();
    const QRect shown = view->cursorRect(cursor);
    bar->setValue(bar->value() + shown.center().y() - view->viewport()->height() / 2);
}

// The range in `shown` (the text a view holds) of the characters at `range` of `searched`
// (the text the search ran over). They are the same text unless the view read its HTML in a
// way ShownText does not follow (a table): then the nearest place of the same characters.
TextRange mapRange(const QString& searched, const QString& shown, TextRange range)
{
    if (searched == shown)
        return range;
    // Every occurrence of the searched characters in `shown` is tried, and the one starting
    // nearest the original location wins. On a tie the earlier one wins, because the comparison is
    // strict. With a hit at 10 and occurrences at 4 and 12, 12 is chosen. With no occurrence the
    // range comes back unchanged.
    const QString found = searched.mid(range.location, range.length);
    qsizetype best = -1;
    for (qsizetype at = shown.indexOf(found); at >= 0; at = shown.indexOf(found, at + 1)) {
        if (best < 0 || qAbs(at - range.location) < qAbs(best - range.location))
            best = at;
    }
    return best >= 0 ? TextRange{best, range.length} : range;
}

// Puts a window, the first time it is shown, with its top right corner at the given
// fractions of the main window (the window manager may still decide otherwise).
void placeOnce(QWidget* window, const QWidget* owner, qreal right, qreal top)
{
    // "placed" is set only once the main window is visible. A call made while it is hidden leaves
    // the window alone and tries again next time.
    if (window->property("placed").toBool() || !owner->isVisible())
        return;
    window->setProperty("placed", true);
    const QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    const QRect area = owner->geometry();
    // Example: a main window at x 100 that is 1000 wide, with `right` 0.97, puts the right edge at
    // 1070, so a window 360 wide starts at 710.
    QPoint topLeft(area.left() + int(area.width() * right) - size.width(),
                   area.top() + int(area.height() * top));
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        // The position is clamped to the screen's available area. qMax keeps the upper limit at
        // least the lower one when the window is larger than the screen.
        topLeft.setX(
            qBound(available.left(), topLeft.x(), qMax(available.left(), available.right() - size.width())));
        topLeft.setY(
            qBound(available.top(), topLeft.y(), qMax(available.top(), available.bottom() - size.height())));
    }
    window->move(topLeft);
}

// With nothing selected, the length is 0 and the start is the insertion point.
template<typename View>
TextRange selectionOf(const View* view)
{
    const QTextCursor cursor = view->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

} // namespace

FindWindows::FindWindows(BoardBrowser& browser, TavrelWindow& window, AlertPanel& alerts, SystemLog& log,
                         QObject* parent)
    : QObject(parent)
    , m_browser(browser)
    , m_window(window)
    , m_alerts(alerts)
    , m_log(log)
    , m_find(browser, *this, alerts)
    , m_memo(browser)
    , m_memoWindow(new MemoWindow(&window))
{
    // A found range stays as visible while the find panel is in front as when the view has
    // the focus.
    for (QWidget* view : {static_cast<QWidget*>(m_window.hatsugenNaiyouTextView()),
                          static_cast<QWidget*>(m_memoWindow->memoTextView())}) {
        QPalette palette = view->palette();
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        view->setPalette(palette);
    }
    // The memo window follows the shown message from the start, shown or not.
    connect(&m_memo, &TVLMemoController::memoTextShown, m_memoWindow, &MemoWindow::showMemo);
    connect(m_memoWindow, &MemoWindow::recordRequested, &m_memo, &TVLMemoController::recordMemoToMessage);
    // The memo button starts with the no-memo image and its "imageName". The lambda below keeps
    // both in step whenever the controller reports whether the shown message has a memo.
    QToolButton* button = m_window.memoHyoujiButton();
    button->setIcon(MemoWindow::memoImage(false));
    button->setProperty("imageName", TVLMemoController::imageName(false));
    connect(&m_memo, &TVLMemoController::memoImageChanged, button, [button](bool exists) {
        button->setIcon(MemoWindow::memoImage(exists));
        button->setProperty("imageName", TVLMemoController::imageName(exists));
    });
    connect(button, &QToolButton::clicked, this, &FindWindows::orderMemoViewWindow);
    // The panel may not exist yet; myPanel loads the history itself when it creates the panel.
    connect(&m_find, &MyFindController::historyChanged, this, [this] {
        if (m_panel)
            m_panel->setHistory(m_find.kensakuMojiretsuArray());
    });
    // A save point changed a board log file: the index takes it in the background.
    connect(&m_browser, &BoardBrowser::boardSaved, this, [this](const QString& path) {
        // Only the one saved file goes to the index, unlike boardsChanged, which refreshes
        // everything.
        if (m_index)
            m_index->refreshBoards({path});
    });
}

FindWindows::~FindWindows() = default;

void FindWindows::setWarehouse(const QString& warehousePath, const QString& indexPath)
{
    // The controller is detached first because assigning m_index destroys any previous index, so
    // m_find never points at a destroyed one. The connections below belong to the new object.
    m_find.setBoardHitSource(nullptr);
    m_index = std::make_unique<SearchIndex>(warehousePath, indexPath);
    if (!m_index->isAvailable())
        m_log.log(u"Search index not available, searches read the boards : " + m_index->problem());
    connect(m_index.get(), &SearchIndex::indexFailed, this,
            [this](const QString& reason) { m_log.log(u"Search index : " + reason); });
    connect(m_index.get(), &SearchIndex::indexingChanged, this, [this](bool indexing) {
        if (m_panel)
            m_panel->setIndexing(indexing);
    });
    // The index stepped aside: the panel says so while it is built again.
    connect(m_index.get(), &SearchIndex::noticeChanged, this, [this](const QString& notice) {
        // An empty notice is not logged but still reaches the panel, clearing its line.
        if (!notice.isEmpty())
            m_log.log(notice);
        if (m_panel)
            m_panel->setNotice(notice);
    });
    // Even without a database file the index reads the boards itself, without showing them.
    m_find.setBoardHitSource(m_index.get());
}

void FindWindows::boardsChanged()
{
    if (!m_index)
        return;
    m_index->setDisplayOptions(m_browser.displayOptions());
    m_index->refresh();
}

FindPanel& FindWindows::myPanel()
{
    // The panel's history, indexing state and notice are loaded here, because signals sent before
    // it existed found no panel to update.
    if (!m_panel) {
        m_panel = new FindPanel(&m_window);
        m_panel->setHistory(m_find.kensakuMojiretsuArray());
        m_panel->setSearchText(QString());
        m_panel->setIndexing(m_index && m_index->isIndexing());
        m_panel->setNotice(m_index ? m_index->notice() : QString());
        connect(m_panel->kensakuNextButton(), &QPushButton::clicked, this, &FindWindows::findNext);
        connect(m_panel->kensakuPrevButton(), &QPushButton::clicked, this, &FindWindows::findPrev);
        connect(m_panel->findAllButton(), &QPushButton::clicked, this, &FindWindows::findAll);
    }
    return *m_panel;
}

void FindWindows::orderFrontMyFindPanel()
{
    m_find.orderFrontMyFindPanel();
}

void FindWindows::findNext()
{
    // Each search passes the browser's display options as they are now, not as they were at the
    // last search or refresh.
    if (m_index)
        m_index->setDisplayOptions(m_browser.displayOptions());
    m_find.findNext();
}

void FindWindows::findPrev()
{
    if (m_index)
        m_index->setDisplayOptions(m_browser.displayOptions());
    m_find.findPrev();
}

void FindWindows::findAll()
{
    if (m_index)
        m_index->setDisplayOptions(m_browser.displayOptions());
    // The kind is read before findAll runs. Without a kind or a hit list nothing changes, and the
    // results window keeps the previous search.
    const std::optional<FindKind> kind = m_find.kind();
    std::optional<QList<FindHit>> hits = m_find.findAll();
    if (!hits || !kind)
        return;
    m_results.setHits(std::move(*hits), *kind, m_find.kensakuString());
    // The results window is created once, on the first search with results; later searches only
    // refill the model.
    if (!m_resultsWindow) {
        m_resultsWindow = new FindResultsWindow(m_results, &m_window);
        connect(m_resultsWindow, &FindResultsWindow::hitChosen, this, &FindWindows::showHit);
        placeOver(m_resultsWindow, &m_window, m_window.height() / 3);
    }
    // The notice as it was for this search: the one line saying the index stepped aside.
    m_resultsWindow->showResults(m_index ? m_index->notice() : QString());
}

void FindWindows::showHit(int row)
{
    if (row < 0 || row >= m_results.rowCount())
        return;
    m_find.showFindHit(m_results.hitAt(row), m_results.kind());
}

void FindWindows::orderMemoViewWindow()
{
    // On first showing, the memo window's top right corner goes to 97% of the main window's width
    // and 55% of its height.
    placeOnce(m_memoWindow, &m_window, 0.97, 0.55);
    m_memoWindow->orderMemoViewWindow();
}

void FindWindows::orderSourceViewWindow()
{
    const std::optional<TVLSourceDocument::Source> source =
        TVLSourceDocument::orderSourceViewWindow(m_browser, m_alerts);
    if (!source)
        return;
    // The source view is created on first use and reused for every later source.
    if (!m_sourceWindow) {
        m_sourceWindow = new SourceViewWindow(&m_window);
        placeOver(m_sourceWindow, &m_window, 80);
    }
    m_sourceWindow->showSource(source->windowTitle, source->text);
}

QString FindWindows::searchFieldText() const
{
    return m_panel ? m_panel->searchText() : QString();
}

void FindWindows::setSearchFieldText(const QString& text)
{
    myPanel().setSearchText(text);
}

bool FindWindows::findPanelIsKey() const
{
    // This is false until the panel exists, and while it is hidden or another window is active.
    return m_panel && m_panel->isVisible() && m_panel->isActiveWindow();
}

void FindWindows::orderFrontFindPanel()
{
    // Over the message list, clear of the message text where hits are shown.
    placeOnce(&myPanel(), &m_window, 0.97, 0.16);
    // The first myPanel call above already created the panel if needed, so this returns the same
    // one.
    myPanel().orderFront();
}

QString FindWindows::kindTitle() const
{
    // Without a panel these getters give fixed defaults: the message kind's title, case-sensitive
    // matching, comparison item 0 and scope item 2.
    return m_panel ? m_panel->kindOfFindPopupButton()->currentText() : uiText(findKindKey(FindKind::Message));
}

bool FindWindows::ignoreCase() const
{
    return m_panel && m_panel->optionCaseInsensitiveCheckBox()->isChecked();
}

int FindWindows::comparisonItem() const
{
    return m_panel ? m_panel->optionPopupButton()->currentIndex() : 0;
}

int FindWindows::scopeItem() const
{
    return m_panel ? m_panel->kensakuHan_iPopupButton()->currentIndex() : 2;
}

TextRange FindWindows::messageSelection() const
{
    return selectionOf(m_window.hatsugenNaiyouTextView());
}

TextRange FindWindows::memoSelection() const
{
    return selectionOf(m_memoWindow->memoTextView());
}

void FindWindows::selectMessageRange(TextRange range)
{
    MessageTextView* view = m_window.hatsugenNaiyouTextView();
    // The selected message's text is rebuilt as the search saw it, with the board's header when a
    // board is selected, and compared with the view's plain text.
    const int row = m_browser.selectedMessageRow();
    if (row >= 0 && row < m_browser.list().size()) {
        const KaigishitsuItem* board = m_browser.selectedBoard();
        const QString searched = MessageDisplayBuilder::shownText(
            m_browser.list().recordAt(row), board ? board->header() : nullptr, m_browser.displayOptions());
        const QString shown = view->document()->toPlainText();
        // The difference is logged once per FindWindows object, not on every hit.
        if (searched != shown && !m_warnedOfDifference) {
            m_warnedOfDifference = true;
            m_log.log(QStringLiteral("The message view shows a text other than the searched one; the hit is "
                                     "selected where its characters are"));
        }
        range = mapRange(searched, shown, range);
    }
    // When no valid message row is selected, the range is used as given.
    selectCentred(view, range);
}

void FindWindows::selectMemoRange(TextRange range)
{
    // The memo window is placed and brought to the front before its text is selected.
    orderMemoViewWindow();
    QPlainTextEdit* view = m_memoWindow->memoTextView();
    const int row = m_browser.selectedMessageRow();
    // The hit was found in the record's memo, which can differ from the view once the memo has
    // been edited in the window. mapRange then looks for the same characters.
    if (row >= 0 && row < m_browser.list().size())
        range = mapRange(m_browser.list().recordAt(row).memo(), view->toPlainText(), range);
    selectCentred(view, range);
}

} // namespace tavrel
