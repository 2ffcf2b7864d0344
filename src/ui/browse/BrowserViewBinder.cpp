/*
 * Connects TavrelWindow's board tree, message list, text view and bar controls to BoardBrowser,
 * ReadingNavigator and Preferences. User selections flow from the views' selection models into the
 * browser as row numbers. The browser's own selections come back through selectBoardRow and
 * selectMessageRows, which set m_mirroring so that the selection handlers ignore the echo.
 * Background colour, column layout, zoom and view mode are read from Preferences at start and
 * written back when they change. Handlers that may change which commands apply end by emitting
 * selectionChanged.
 */
#include "ui/browse/BrowserViewBinder.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/MessageThreadModel.h"
#include "app/browse/QtOneShotTimer.h"
#include "app/browse/ReadAfterShown.h"
#include "app/browse/ViewGeometry.h"
#include "ui/browse/BrowserItemDelegate.h"
#include "ui/browse/MessageListView.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/ColorWell.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Variant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeView>

#include <algorithm>
#include <climits>

namespace tavrel {

namespace {

void setViewBackground(QWidget* view, const QColor& color)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, color);
    // Alternate rows take a shade of the same colour (5 % towards black, or white on a dark
    // colour), not the style's grey.
    const double towards = color.lightness() > 128 ? 0.0 : 1.0;
    // Example: white (lightness 255) blends towards 0, so each channel becomes 0.95. Black
    // (lightness 0) blends towards 1, so each channel becomes 0.05. Alpha is kept.
    const auto shade = [towards](double channel) { return channel * 0.95 + towards * 0.05; };
    palette.setColor(QPalette::AlternateBase,
                     QColor::fromRgbF(float(shade(color.redF())), float(shade(color.greenF())),
                                      float(shade(color.blueF())), color.alphaF()));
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
    , m_thread(new MessageThreadModel(browser.list(), this))
    , m_readAfterShown(
          new ReadAfterShown(browser, navigator, preferences, std::make_unique<QtOneShotTimer>(), this))
{
    // Models are set first because bindModels connects to the views' selection models, which
    // belong to the models just set.
    bindModels();
    bindBrowserSignals();
    bindBar();
    connect(m_window.hatsugenNaiyouTextView(), &MessageTextView::readingKeyPressed, this,
            &BrowserViewBinder::readingKey);
}

void BrowserViewBinder::bindModels()
{
    QTreeView* tree = m_window.kaigishitsuTable();
    MessageListView* list = m_window.hatsugenTitleTable();
    tree->setModel(&m_browser.tree());
    // Each delegate has its view as parent, so it is deleted with that view.
    tree->setItemDelegate(new BrowserItemDelegate(tree));
    list->setItemDelegate(new BrowserItemDelegate(list));
    const bool columns = m_preferences.get(Pref::IsHatsugenTitleColumnsView);
    // In one-column mode no thread model is passed. m_thread still lives, owned by this object,
    // for a later switch to columns.
    list->showModels(&m_browser.list(), columns ? m_thread : nullptr);
    if (columns)
        restoreColumnState();
    // Every forum stays expanded.
    connect(&m_browser.tree(), &QAbstractItemModel::modelReset, tree, &QTreeView::expandAll);
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BrowserViewBinder::boardSelectionChanged);
    connectListSelection();
}

// This runs again after each showModels call in setColumnsView, so the handler stays on whatever
// selection model the list has at that point.
void BrowserViewBinder::connectListSelection()
{
    connect(m_window.hatsugenTitleTable()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BrowserViewBinder::messageSelectionChanged);
}

bool BrowserViewBinder::columnsView() const
{
    // The answer comes from the view's current mode, not from the stored preference.
    return m_window.hatsugenTitleTable()->showsColumns();
}

void BrowserViewBinder::setColumnsView(bool on)
{
    MessageListView* list = m_window.hatsugenTitleTable();
    // An unchanged mode returns here, leaving the preferences and the selection untouched.
    if (on == list->showsColumns())
        return;
    // Widths are saved before the switch, while the header still shows the columns.
    if (!on)
        saveColumnState();
    // Selection changes reported while the list swaps models are ignored by
    // messageSelectionChanged, so the browser's rows survive the swap.
    m_mirroring = true;
    list->showModels(&m_browser.list(), on ? m_thread : nullptr);
    m_mirroring = false;
    connectListSelection();
    if (on)
        restoreColumnState();
    m_preferences.set(Pref::IsHatsugenTitleColumnsView, on);
    // The browser's selection is applied again to the new view. Example: rows {3, 7, 5} with last
    // 7 becomes {3, 5, 7}, and selectMessageRows makes 7 the current row and centres it. If last
    // is not among the rows (such as -1), the order stays as it is.
    const int last = m_browser.selectedMessageRow();
    QList<int> rows = m_browser.selectedMessageRows();
    // The row selected last stays the current one.
    if (rows.removeOne(last))
        rows.append(last);
    selectMessageRows(rows, Reveal::Centred);
}

void BrowserViewBinder::restoreColumnState()
{
    // Resize modes and default widths are set first; a saved header state then overrides them. So
    // only a first run uses the widths measured here.
    QHeaderView* header = m_window.hatsugenTitleTable()->header();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(MessageThreadModel::TitleColumn, QHeaderView::Stretch);
    header->setSectionsMovable(true);
    header->setMinimumSectionSize(24);
    const QFontMetrics metrics(m_window.hatsugenTitleTable()->font());
    const int margin = 2 * metrics.averageCharWidth();
    // Each width is the sample text's width in the list font plus two average character widths as
    // margin.
    header->resizeSection(MessageThreadModel::NumberColumn,
                          metrics.horizontalAdvance(QStringLiteral("00000")) + margin);
    header->resizeSection(MessageThreadModel::NameColumn,
                          metrics.horizontalAdvance(QStringLiteral("ああああああああ")) + margin);
    header->resizeSection(MessageThreadModel::DateColumn,
                          metrics.horizontalAdvance(QStringLiteral("0000/00/00 00:00")) + margin);
    // The state is stored as Base64 in a Latin-1 string, the same form saveColumnState writes.
    if (const auto state = m_preferences.get(Pref::HatsugenTitleColumnsState))
        header->restoreState(QByteArray::fromBase64(state->toLatin1()));
}

void BrowserViewBinder::saveColumnState()
{
    // In one-column mode nothing is written, so the last saved column layout remains for the next
    // switch to columns.
    if (!columnsView())
        return;
    const QByteArray state = m_window.hatsugenTitleTable()->header()->saveState();
    m_preferences.set(Pref::HatsugenTitleColumnsState, QString::fromLatin1(state.toBase64()));
}

void BrowserViewBinder::bindBrowserSignals()
{
    MessageTextView* text = m_window.hatsugenNaiyouTextView();
    connect(&m_browser, &BoardBrowser::boardRowSelected, this, &BrowserViewBinder::selectBoardRow);
    connect(&m_browser, &BoardBrowser::messageRowsSelected, this, &BrowserViewBinder::selectMessageRows);
    // Only scrolling is asked for here, so the selection stays as it is.
    connect(&m_browser, &BoardBrowser::messageListScrollRequested, this,
            [this](int row) { revealMessageRow(row, Reveal::Scroll); });
    connect(&m_browser, &BoardBrowser::messageCleared, text, &MessageTextView::clearDisplay);
    connect(&m_browser, &BoardBrowser::messageShown, this, [this, text](const MessageDisplay& display) {
        // Whole-page sizing is read from the preferences at each display, so a changed preference
        // takes effect with the next message shown.
        text->showDisplay(display, m_preferences.get(Pref::CompletePageScrollFlag));
    });
    connect(&m_browser, &BoardBrowser::messageBackgroundChanged, this,
            [text](const RgbaColor& color) { text->setBackground(BrowserItemDelegate::toQColor(color)); });
    // The view background reaches all three views. The message background, connected above,
    // reaches only the text view.
    connect(&m_browser, &BoardBrowser::viewBackgroundChanged, this, [this](const RgbaColor& rgba) {
        const QColor color = BrowserItemDelegate::toQColor(rgba);
        setViewBackground(m_window.kaigishitsuTable(), color);
        setViewBackground(m_window.hatsugenTitleTable(), color);
        m_window.hatsugenNaiyouTextView()->setBackground(color);
    });
    connect(&m_browser, &BoardBrowser::boardLabelChanged, m_window.boardLabel(), &ElidedLabel::setText);
    connect(&m_browser, &BoardBrowser::countLabelChanged, m_window.countLabel(), &QLabel::setText);
}

void BrowserViewBinder::bindBar()
{
    // QComboBox::activated fires only on a user's choice, so this initial setCurrentIndex does not
    // reach the browser.
    m_window.titleHyoujiJunPopUp()->setCurrentIndex(
        BoardBrowser::popUpIndexFor(m_browser.defaultTitleHyoujiJun()));
    connect(m_window.titleHyoujiJunPopUp(), &QComboBox::activated, this, [this](int index) {
        m_browser.selectTitleHyoujiJun(index);
        emit selectionChanged();
    });

    // At start the stored colour is given to the colour well and to all three views. A colour the
    // user chooses goes to the browser as an RgbaColor.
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

    // Without a stored zoom the window keeps the zoom it already has.
    if (const auto zoom = m_preferences.get(Pref::TextBrowserBairitsu))
        m_window.setZoomFactor(*zoom);
    connect(m_window.zoomSlider(), &QSlider::valueChanged, this,
            &BrowserViewBinder::setBrowseTextViewBoundsSize);

    connect(m_window.readMidokuButton(), &QPushButton::clicked, this, &BrowserViewBinder::readMidoku);
}

void BrowserViewBinder::showTreeTop()
{
    QTreeView* tree = m_window.kaigishitsuTable();
    tree->expandAll();
    const QModelIndex top = m_browser.tree().indexForRow(0);
    // An empty tree gives an invalid index, and then nothing is scrolled.
    if (top.isValid())
        tree->scrollTo(top);
}

void BrowserViewBinder::boardSelectionChanged()
{
    if (m_mirroring)
        return;
    const QModelIndexList selected = m_window.kaigishitsuTable()->selectionModel()->selectedRows();
    // No selection maps to row -1. A row equal to the browser's current one returns at once, so
    // the click handling does not run twice for the same board.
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
    MessageListView* list = m_window.hatsugenTitleTable();
    QItemSelectionModel* selection = list->selectionModel();
    QList<int> rows;
    // Rows are sorted ascending, whatever order the selection model lists them in.
    for (const QModelIndex& index : selection->selectedRows())
        rows.append(list->rowForIndex(index));
    std::sort(rows.begin(), rows.end());
    const QModelIndex current = selection->currentIndex();
    // The current index counts as last only while it is still selected. A row just deselected with
    // a modifier click gives -1.
    const int last = current.isValid() && selection->isRowSelected(current.row(), current.parent())
                         ? list->rowForIndex(current)
                         : -1;
    m_browser.setSelectedMessageRows(rows, last);
    // The click handling runs after the new rows are stored in the browser.
    m_browser.clickMessageTitleTable();
    emit selectionChanged();
}

void BrowserViewBinder::selectBoardRow(int row, Reveal reveal)
{
    QTreeView* tree = m_window.kaigishitsuTable();
    const QModelIndex index = m_browser.tree().indexForRow(row);
    // ClearAndSelect with Rows replaces the whole selection with the full row. An invalid row
    // clears the selection instead.
    m_mirroring = true;
    if (index.isValid())
        tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    else
        tree->selectionModel()->clearSelection();
    m_mirroring = false;
    // Scrolling comes after mirroring ends. Centred maps to PositionAtCenter, and every other
    // reveal except None maps to EnsureVisible.
    if (index.isValid() && reveal != Reveal::None)
        tree->scrollTo(index, reveal == Reveal::Centred ? QAbstractItemView::PositionAtCenter
                                                        : QAbstractItemView::EnsureVisible);
    emit selectionChanged();
}

void BrowserViewBinder::selectMessageRows(const QList<int>& rows, Reveal reveal)
{
    MessageListView* list = m_window.hatsugenTitleTable();
    QItemSelectionModel* selection = list->selectionModel();
    QItemSelection chosen;
    // Rows the list cannot map to an index are left out of the selection.
    for (int row : rows) {
        const QModelIndex index = list->indexForRow(row);
        if (index.isValid())
            chosen.select(index, index);
    }
    m_mirroring = true;
    selection->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!rows.isEmpty())
        selection->setCurrentIndex(list->indexForRow(rows.last()), QItemSelectionModel::NoUpdate);
    m_mirroring = false;
    // An unmappable last row is passed on anyway; revealMessageRow returns early for it.
    if (!rows.isEmpty())
        revealMessageRow(rows.last(), reveal);
    emit selectionChanged();
}

void BrowserViewBinder::revealMessageRow(int row, Reveal reveal)
{
    MessageListView* list = m_window.hatsugenTitleTable();
    const QModelIndex target = list->indexForRow(row);
    if (reveal == Reveal::None || !target.isValid())
        return;
    // A row inside a closed thread is shown: its thread opens.
    for (QModelIndex parent = target.parent(); parent.isValid(); parent = parent.parent())
        list->expand(parent);
    // Scrolling first to a row further down puts that row at the bottom edge. The second scrollTo
    // then finds the target already visible and leaves it there, with `below` rows visible under
    // it.
    if (reveal == Reveal::Centred) {
        // The row k rows further down the visible rows is scrolled into view first.
        const int rowHeight = qMax(list->sizeHintForRow(0), 1);
        const int below = ViewGeometry::centredRevealRow(0, list->viewport()->height(), rowHeight, INT_MAX);
        QModelIndex first = target;
        // indexBelow walks the rows as displayed, including the children of open threads. At the
        // end of the list it stops early, so the target then sits nearer the bottom.
        for (int step = 0; step < below; ++step) {
            const QModelIndex next = list->indexBelow(first);
            if (!next.isValid())
                break;
            first = next;
        }
        list->scrollTo(first);
    }
    list->scrollTo(target);
}

void BrowserViewBinder::readingKey(ReadingNavigator::ReadingKey key)
{
    using Key = ReadingNavigator::ReadingKey;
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
    // selectionChanged is emitted for every key, None included.
    emit selectionChanged();
}

void BrowserViewBinder::readMidoku()
{
    MessageTextView* text = m_window.hatsugenNaiyouTextView();
    // In the Lite variant the view pages first, and the navigator is given the positions before
    // and after the paging. Otherwise the navigator decides from the scroller first, and the page
    // only moves here when it answers PageDown.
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
    // With the board's own colours on, the browser applies them. With them off, the text view goes
    // back to the colour in the colour well.
    if (on)
        m_browser.setBoardOriginalColor();
    else
        m_window.hatsugenNaiyouTextView()->setBackground(m_window.tavrelColorWell()->color());
    m_preferences.set(Pref::IsUseBoardOriginalColorSet, on);
    // This call comes after the preference is stored.
    m_browser.clickMessageTitleTable();
}

void BrowserViewBinder::setBrowseTextViewBoundsSize()
{
    // The window's zoom factor is stored before clickMessageTitleTable runs, as in
    // useOriginalColorChanged.
    m_preferences.set(Pref::TextBrowserBairitsu, m_window.zoomFactor());
    m_browser.clickMessageTitleTable();
}

} // namespace tavrel
