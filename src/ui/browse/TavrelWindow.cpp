/*
 * Builds the main window and keeps its layout: a read-only board outline on the left, and on the
 * right a vertical splitter with the message list above the message text, all under a bar built by
 * makeBar. makeBar runs inside the constructor and reads the label, pop-up, slider and button
 * members, so every member must already exist when it is called. The constructor sizes the window
 * from a 1100 by 740 design and splits the panes in the same proportions. The zoom and pane-size
 * accessors turn the slider and splitter values into the numbers kept with the preferences. A
 * close request does not close the window itself; it is handed on as quitRequested.
 */
#include "ui/browse/TavrelWindow.h"

#include "ui/browse/ListFont.h"
#include "ui/browse/MessageListView.h"
#include "ui/browse/MessageTextView.h"
#include "ui/common/ColorWell.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Variant.h"
#include "ui/common/WindowTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// The zoom slider works in hundredths of the factor.
constexpr int kZoomScale = 100;

// Gives the outline the look of a flat list: no header, no expand arrows or root decoration,
// single selection and no in-place editing.
QTreeView* makeOutline(QWidget* parent)
{
    auto* view = new QTreeView(parent);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setItemsExpandable(false);
    view->setRootIsDecorated(false);
    view->setIndentation(14);
    view->setFont(ListFont::withJapanese(view->font()));
    return view;
}

// The default size: as at the first start of earlier versions, kept inside the screen.
QSize defaultSize(const QWidget* window)
{
    const QSize wanted(1100, 740);
    const QScreen* screen = window->screen();
    if (!screen)
        return wanted;
    // Multiplying a QSize by a real rounds each side, so a 1280 by 800 work area gives 1216 by
    // 760, and the wanted 1100 by 740 fits unchanged.
    const QSize room = screen->availableGeometry().size() * 0.95;
    // Each side is capped on its own: on a 1024 by 700 area the width becomes 973 and the height
    // 665.
    return wanted.boundedTo(room);
}

} // namespace

TavrelWindow::TavrelWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_kaigishitsuTable(makeOutline(this))
    , m_hatsugenTitleTable(new MessageListView(this))
    , m_textView(new MessageTextView(this))
    , m_readMidokuButton(new QPushButton(windowText(u"ReadMidokuButtonTitle"), this))
    , m_orderPopUp(new QComboBox(this))
    , m_boardLabel(new ElidedLabel(1, this))
    , m_countLabel(new QLabel(this))
    , m_zoomSlider(new QSlider(Qt::Horizontal, this))
    , m_colorWell(new ColorWell(this))
    , m_useOriginalColorCheck(new QCheckBox(windowText(u"UseBoardColorTitle"), this))
    , m_memoHyoujiButton(new QToolButton(this))
    , m_mainSplitter(new QSplitter(Qt::Horizontal, this))
    , m_rightSplitter(new QSplitter(Qt::Vertical, this))
{
    // The variant switch is read only here, so it must be set before the window is constructed.
    setWindowTitle(isLiteVariant() ? QStringLiteral("TavrelLite") : QStringLiteral("Tavrel"));
    m_hatsugenTitleTable->setObjectName(QStringLiteral("HatsugenTitleTableView"));
    m_kaigishitsuTable->setObjectName(QStringLiteral("DodOvozaKeijibanOutlineView"));
    m_hatsugenTitleTable->setFont(ListFont::withJapanese(m_hatsugenTitleTable->font()));
    m_textView->setFont(ListFont::withJapanese(m_textView->font()));

    m_rightSplitter->addWidget(m_hatsugenTitleTable);
    m_rightSplitter->addWidget(m_textView);
    // Only the text view stretches, so extra height from resizing goes to the message text and the
    // list keeps its height.
    m_rightSplitter->setStretchFactor(1, 1);
    // With collapsing off, dragging the handle cannot shrink a pane to nothing and hide it.
    m_rightSplitter->setChildrenCollapsible(false);
    m_mainSplitter->addWidget(m_kaigishitsuTable);
    m_mainSplitter->addWidget(m_rightSplitter);
    // Only the right side stretches, so a wider window leaves the outline's width as it was.
    m_mainSplitter->setStretchFactor(1, 1);
    m_mainSplitter->setChildrenCollapsible(false);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(makeBar());
    layout->addWidget(m_mainSplitter, 1);
    setCentralWidget(central);

    const QSize size = defaultSize(this);
    resize(size);
    // The 260 and 840 design widths are scaled to the real width: at a width of 880 the panes get
    // 208 and 672.
    m_mainSplitter->setSizes({size.width() * 260 / 1100, size.width() * 840 / 1100});
    // The list and text heights scale from 260 and 420 of the 740 design in the same way.
    m_rightSplitter->setSizes({size.height() * 260 / 740, size.height() * 420 / 740});
}

QWidget* TavrelWindow::makeBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    QFont boardFont = m_boardLabel->font();
    boardFont.setBold(true);
    // The board name is bold and 15 per cent larger than the label's default font.
    boardFont.setPointSizeF(boardFont.pointSizeF() * 1.15);
    m_boardLabel->setFont(boardFont);
    // The board label asks for its text's width and elides when the window is narrower; the
    // count label keeps the width of its text, so the counts are never cut.
    m_boardLabel->setPrefersTextWidth(true);
    m_countLabel->setObjectName(QStringLiteral("countLabel"));
    // A fixed policy holds the count label at exactly its text's width, which is what lets it stay
    // whole.
    m_countLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_countLabel->setTextFormat(Qt::PlainText);
    // The placeholder colour sets the counts in a dimmer colour than the board name.
    m_countLabel->setForegroundRole(QPalette::PlaceholderText);

    m_orderPopUp->addItem(windowText(u"OrderBangouTitle"));
    m_orderPopUp->addItem(windowText(u"OrderTreeTitle"));
    m_orderPopUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A range of 50 to 300 hundredths gives factors from 0.5 to 3, with 100 (factor 1) as the
    // start.
    m_zoomSlider->setRange(kZoomScale / 2, kZoomScale * 3);
    m_zoomSlider->setValue(kZoomScale);
    // 120 pixels when there is room, down to 50 when there is not.
    m_zoomSlider->setMinimumWidth(50);
    m_zoomSlider->setMaximumWidth(120);
    m_zoomSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_zoomSlider->setToolTip(windowText(u"ZoomTitle"));
    m_colorWell->setToolTip(windowText(u"BackgroundColorTitle"));
    m_readMidokuButton->setDefault(true);
    // A click leaves the focus where it was (the message text, which takes the reading keys);
    // Tab still reaches every control.
    for (QWidget* control : std::initializer_list<QWidget*>{m_orderPopUp, m_useOriginalColorCheck,
                                                            m_zoomSlider, m_colorWell, m_readMidokuButton})
        control->setFocusPolicy(Qt::TabFocus);

    // The stretch of 1 gives the board label all spare width in the row, so it is also the first
    // widget to shrink.
    row->addWidget(m_boardLabel, 1);
    row->addSpacing(12);
    row->addWidget(m_countLabel);
    row->addSpacing(12);
    row->addWidget(m_orderPopUp);
    row->addWidget(m_useOriginalColorCheck);
    // The caption label is owned by the bar and is not kept as a member.
    row->addWidget(new QLabel(windowText(u"ZoomTitle"), bar));
    row->addWidget(m_zoomSlider);
    row->addWidget(m_colorWell);
    m_memoHyoujiButton->setObjectName(QStringLiteral("memoHyoujiButton"));
    m_memoHyoujiButton->setToolTip(windowText(u"MemoButtonToolTip"));
    m_memoHyoujiButton->setAutoRaise(true);
    row->addWidget(m_memoHyoujiButton);
    row->addWidget(m_readMidokuButton);
    return bar;
}

double TavrelWindow::zoomFactor() const
{
    // A slider value of 150 gives a factor of 1.5.
    return double(m_zoomSlider->value()) / kZoomScale;
}

void TavrelWindow::setZoomFactor(double factor)
{
    // Rounds to the nearest hundredth: 1.234 becomes 123. The slider clamps out-of-range values,
    // so a factor of 5 becomes 300, which reads back as 3.
    m_zoomSlider->setValue(qRound(factor * kZoomScale));
}

int TavrelWindow::messageListPaneHeight() const
{
    // The first pane of the right splitter is the message list.
    return m_rightSplitter->sizes().value(0);
}

void TavrelWindow::setMessageListPaneHeight(int height)
{
    const QList<int> sizes = m_rightSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The text pane takes what is left of the current total and never less than 1. With panes of
    // 260 and 420, a height of 300 gives 300 and 380, while 700 gives 700 and 1.
    m_rightSplitter->setSizes({height, qMax(total - height, 1)});
}

int TavrelWindow::boardPaneWidth() const
{
    // The first pane of the main splitter is the board outline.
    return m_mainSplitter->sizes().value(0);
}

void TavrelWindow::setBoardPaneWidth(int width)
{
    const QList<int> sizes = m_mainSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Same rule as the list height: the right side gets the rest of the current total, at least 1.
    m_mainSplitter->setSizes({width, qMax(total - width, 1)});
}

void TavrelWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window quits; the controller decides and saves first.
    event->ignore();
    // Because the event is ignored, the window stays open; it goes away only if the receiver of
    // quitRequested ends the program.
    emit quitRequested();
}

} // namespace tavrel
