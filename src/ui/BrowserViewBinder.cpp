/*
 * Connects the main window's board tree, message list, text view and bar controls to BoardBrowser,
 * ReadingNavigator and Preferences, in both directions. Selections the user makes in the views go
 * to the browser through boardSelectionChanged and messageSelectionChanged. The browser's own
 * selection signals come back through selectBoardRow and selectMessageRows, which set the views'
 * selection from code. The m_mirroring flag is raised only while those calls run, so the views'
 * selection signals are not fed back to the browser as if the user had made them. Nearly every
 * handler ends by emitting selectionChanged, so the owner can revalidate its menus.
 */
#include "ui/BrowserViewBinder.h"

#include "app/BoardBrowser.h"
#include "app/ViewGeometry.h"
#include "ui/BrowserItemDelegate.h"
#include "ui/ColorWell.h"
#include "ui/MessageTextView.h"
#include "ui/TavrelWindow.h"
#include "ui/Variant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeView>

#include <algorithm>

namespace tavrel {

namespace {

// Only the Base role changes, which item views paint their rows' background with; the palette is
// copied, edited and set back, so every other role keeps its value.
void setViewBackground(QWidget* view, const QColor& color)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, color);
    view->setPalette(palette);
}

} // namespace

BrowserViewBinder::BrowserViewBinder(TavrelWindow& window, BoardBrowser& browser, ReadingNavigator& navigator,
                                     Preferences& preferences, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_browser(browser)
    , m_navigator(navigator)
    , m_preferences(preferences)
{
    // Models go first because each view gets a new selection model from setModel, and bindModels
    // connects to that selection model right afterwards; bindBar then applies the stored colour
    // and zoom.
    bindModels();
    bindBrowserSignals();
    bindBar();
    // Reading keys pressed in the text view reach readingKey, which turns each one into a
    // navigator call.
    connect(m_window.hatsugenNaiyouTextView(), &MessageTextView::readingKeyPressed, this,
            &BrowserViewBinder::readingKey);
}

void BrowserViewBinder::bindModels()
{
    QTreeView* tree = m_window.kaigishitsuTable();
    QTreeView* list = m_window.hatsugenTitleTable();
    tree->setModel(&m_browser.tree());
    list->setModel(&m_browser.list());
    // The delegates have their views as parents, so Qt deletes them with the views.
    tree->setItemDelegate(new BrowserItemDelegate(tree));
    list->setItemDelegate(new BrowserItemDelegate(list));
    list->header()->setStretchLastSection(true);
    // Every forum stays expanded.
    connect(&m_browser.tree(), &QAbstractItemModel::modelReset, tree, &QTreeView::expandAll);
    // These connections must come after setModel, because setModel replaces the selection model; a
    // connection made earlier would listen to one the view no longer uses.
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BrowserViewBinder::boardSelectionChanged);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BrowserViewBinder::messageSelectionChanged);
}

void BrowserViewBinder::bindBrowserSignals()
{
    MessageTextView* text = m_window.hatsugenNaiyouTextView();
    // Selection changes made inside the browser come back through these two slots and are mirrored
    // into the views.
    connect(&m_browser, &BoardBrowser::boardRowSelected, this, &BrowserViewBinder::selectBoardRow);
    connect(&m_browser, &BoardBrowser::messageRowsSelected, this, &BrowserViewBinder::selectMessageRows);
    // This only scrolls the list and leaves its selection alone.
    connect(&m_browser, &BoardBrowser::messageListScrollRequested, this,
            [this](int row) { revealMessageRow(row, Reveal::Scroll); });
    connect(&m_browser, &BoardBrowser::messageCleared, text, &MessageTextView::clearDisplay);
    // The scroll flag is read from preferences for each message shown, so a change to it takes
    // effect with the next message.
    connect(&m_browser, &BoardBrowser::messageShown, this, [this, text](const MessageDisplay& display) {
        text->showDisplay(display, m_preferences.get(Pref::CompletePageScrollFlag));
    });
    connect(&m_browser, &BoardBrowser::messageBackgroundChanged, this,
            [text](const RgbaColor& color) { text->setBackground(BrowserItemDelegate::toQColor(color)); });
    // One change repaints all three views: the two item views through their palettes and the text
    // view through its own setter.
    connect(&m_browser, &BoardBrowser::viewBackgroundChanged, this, [this](const RgbaColor& rgba) {
        const QColor color = BrowserItemDelegate::toQColor(rgba);
        setViewBackground(m_window.kaigishitsuTable(), color);
        setViewBackground(m_window.hatsugenTitleTable(), color);
        m_window.hatsugenNaiyouTextView()->setBackground(color);
    });
    connect(&m_browser, &BoardBrowser::boardLabelChanged, m_window.boardLabel(), &QLabel::setText);
    connect(&m_browser, &BoardBrowser::countLabelChanged, m_window.countLabel(), &QLabel::setText);
}

void BrowserViewBinder::bindBar()
{
    // The combo box starts at the index the browser gives for its default order; activated fires
    // only for a user's choice, not for this setCurrentIndex call.
    m_window.titleHyoujiJunPopUp()->setCurrentIndex(
        BoardBrowser::popUpIndexFor(m_browser.defaultTitleHyoujiJun()));
    connect(m_window.titleHyoujiJunPopUp(), &QComboBox::activated, this, [this](int index) {
        m_browser.selectTitleHyoujiJun(index);
        emit selectionChanged();
    });

    // At start the stored colour goes to the colour well and to all three views, the same work the
    // viewBackgroundChanged handler does later; a colour chosen in the well goes to the browser as
    // an RgbaColor.
    const QColor background = BrowserItemDelegate::toQColor(m_preferences.get(Pref::TextBackGroundColor));
    m_window.tavrelColorWell()->setColor(background);
    setViewBackground(m_window.kaigishitsuTable(), background);
    setViewBackground(m_window.hatsugenTitleTable(), background);
    m_window.hatsugenNaiyouTextView()->setBackground(background);
    connect(m_window.tavrelColorWell(), &ColorWell::colorChosen, this,
            [this](const QColor& color) { m_browser.setTVLBGColor(BrowserItemDelegate::toRgba(color)); });

    m_window.useOriginalColorCheck()->setChecked(m_preferences.get(Pref::IsUseBoardOriginalColorSet));
    connect(m_window.useOriginalColorCheck(), &QCheckBox::toggled, this,
            &BrowserViewBinder::useOriginalColorChanged);

    // The zoom is restored only when a factor is stored. The slider is connected after this
    // restore, so nothing the restore changes can trigger a write back to preferences.
    if (const auto zoom = m_preferences.get(Pref::TextBrowserBairitsu))
        m_window.setZoomFactor(*zoom);
    connect(m_window.zoomSlider(), &QSlider::valueChanged, this,
            &BrowserViewBinder::setBrowseTextViewBoundsSize);

    connect(m_window.readMidokuButton(), &QPushButton::clicked, this, &BrowserViewBinder::readMidoku);
}

void BrowserViewBinder::showTreeTop()
{
    // Expands every node, then scrolls to flat row 0; for an empty tree indexForRow(0) is invalid
    // and the view does not scroll.
    QTreeView* tree = m_window.kaigishitsuTable();
    tree->expandAll();
    const QModelIndex top = m_browser.tree().indexForRow(0);
    if (top.isValid())
        tree->scrollTo(top);
}

void BrowserViewBinder::boardSelectionChanged()
{
    // Skips the selection changes that selectBoardRow makes itself; without this the browser would
    // be told again about a row it chose.
    if (m_mirroring)
        return;
    const QModelIndexList selected = m_window.kaigishitsuTable()->selectionModel()->selectedRows();
    // Only the first selected row counts, and an empty selection maps to -1; if the browser
    // already holds that row, for example 3 and 3, nothing is clicked again.
    const int row = selected.isEmpty() ? -1 : m_browser.tree().rowForIndex(selected.first());
    if (row == m_browser.selectedBoardRow())
        return;
    m_browser.setSelectedBoardRow(row);
    m_browser.clickForumKaigishitsuTable();
    emit selectionChanged();
}

void BrowserViewBinder::messageSelectionChanged()
{
    if (m_mirroring)
        return;
    QItemSelectionModel* selection = m_window.hatsugenTitleTable()->selectionModel();
    // selectedRows gives no guaranteed order, so the rows are sorted. last is the current row only
    // while that row is still selected: rows {5,2,7} with current 7 give [2,5,7] and last 7; with
    // current row 4 not selected, last is -1.
    QList<int> rows;
    for (const QModelIndex& index : selection->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    const QModelIndex current = selection->currentIndex();
    const int last = current.isValid() && selection->isRowSelected(current.row()) ? current.row() : -1;
    m_browser.setSelectedMessageRows(rows, last);
    m_browser.clickMessageTitleTable();
    emit selectionChanged();
}

void BrowserViewBinder::selectBoardRow(int row, Reveal reveal)
{
    QTreeView* tree = m_window.kaigishitsuTable();
    const QModelIndex index = m_browser.tree().indexForRow(row);
    // m_mirroring is raised only around the selection-model calls, whose signals
    // boardSelectionChanged must ignore; scrolling afterwards does not change the selection.
    m_mirroring = true;
    // When indexForRow gives no valid index, the tree's selection is cleared instead.
    if (index.isValid())
        tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    else
        tree->selectionModel()->clearSelection();
    m_mirroring = false;
    // Centred puts the row in the middle, Scroll only brings it into view, and None leaves the
    // scroll position as it is.
    if (index.isValid() && reveal != Reveal::None)
        tree->scrollTo(index, reveal == Reveal::Centred ? QAbstractItemView::PositionAtCenter
                                                        : QAbstractItemView::EnsureVisible);
    emit selectionChanged();
}

void BrowserViewBinder::selectMessageRows(const QList<int>& rows, Reveal reveal)
{
    QTreeView* list = m_window.hatsugenTitleTable();
    QItemSelectionModel* selection = list->selectionModel();
    QItemSelection chosen;
    // Rows without a valid index in the list model are left out of the selection.
    for (int row : rows) {
        const QModelIndex index = m_browser.list().index(row, 0);
        if (index.isValid())
            chosen.select(index, index);
    }
    m_mirroring = true;
    selection->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The last row given becomes current with NoUpdate, so the selection just made is kept;
    // messageSelectionChanged later reads this current row as the last one.
    if (!rows.isEmpty())
        selection->setCurrentIndex(m_browser.list().index(rows.last(), 0), QItemSelectionModel::NoUpdate);
    m_mirroring = false;
    if (!rows.isEmpty())
        revealMessageRow(rows.last(), reveal);
    emit selectionChanged();
}

void BrowserViewBinder::revealMessageRow(int row, Reveal reveal)
{
    QTreeView* list = m_window.hatsugenTitleTable();
    const int rowCount = m_browser.list().size();
    // None and out-of-range rows return here, so callers may pass any row.
    if (reveal == Reveal::None || row < 0 || row >= rowCount)
        return;
    // Centred first scrolls to the row that ViewGeometry::centredRevealRow picks from the viewport
    // height, row height and row count, then falls through to scroll to the target row itself. The
    // row height is taken from row 0, and qMax keeps it at 1 or more even when sizeHintForRow
    // gives 0 or -1.
    if (reveal == Reveal::Centred) {
        const int rowHeight = qMax(list->sizeHintForRow(0), 1);
        const int first =
            ViewGeometry::centredRevealRow(row, list->viewport()->height(), rowHeight, rowCount);
        list->scrollTo(m_browser.list().index(first, 0));
    }
    // For Scroll this call is the whole reveal: the default EnsureVisible hint moves the view only
    // when the row is off screen.
    list->scrollTo(m_browser.list().index(row, 0));
}

void BrowserViewBinder::readingKey(ReadingNavigator::ReadingKey key)
{
    using Key = ReadingNavigator::ReadingKey;
    // Each key maps to one navigator call, except Space, which goes through readMidoku so the text
    // view can page as well; selectionChanged is emitted even for None.
    switch (key) {
    case Key::Space:
        readMidoku();
        break;
    case Key::Next:
        m_navigator.readNextHatsugen();
        break;
    case Key::Previous:
        m_navigator.readPreviousHatsugen();
        break;
    case Key::PowerNext:
        m_navigator.kyouseiHyoujiNextMessage();
        break;
    case Key::ReadedPowerNext:
        m_navigator.kyouseiReadedNextHatsugen();
        break;
    case Key::None:
        break;
    }
    emit selectionChanged();
}

void BrowserViewBinder::readMidoku()
{
    MessageTextView* text = m_window.hatsugenNaiyouTextView();
    // In the lite variant the text view pages first and the navigator gets the scroll positions
    // from before and after. Otherwise the navigator decides from the scroller, and the view pages
    // only when it answers PageDown.
    if (isLiteVariant()) {
        const double before = text->scrollPosition();
        text->pageDown();
        m_navigator.readMidokuAfterPaging(before, text->scrollPosition());
    } else if (m_navigator.readMidoku(text->scroller()) == ReadingNavigator::SpaceResult::PageDown) {
        text->pageDown();
    }
    emit selectionChanged();
}

void BrowserViewBinder::useOriginalColorChanged(bool on)
{
    // When the option is on, colouring is handed to the browser. When it is off, only the text
    // view gets the colour well's colour back. In both cases the preference is stored and the
    // message-title click runs again.
    if (on)
        m_browser.setBoardOriginalColor();
    else
        m_window.hatsugenNaiyouTextView()->setBackground(m_window.tavrelColorWell()->color());
    m_preferences.set(Pref::IsUseBoardOriginalColorSet, on);
    m_browser.clickMessageTitleTable();
}

void BrowserViewBinder::setBrowseTextViewBoundsSize()
{
    // This stores the window's zoomFactor, not the slider's raw value, then runs the message-title
    // click again.
    m_preferences.set(Pref::TextBrowserBairitsu, m_window.zoomFactor());
    m_browser.clickMessageTitleTable();
}

} // namespace tavrel
