/*
 * Builds the communication settings panel: a pull-down of settings files whose first item means no
 * file, a new-file button, and three tabs holding the patrol table with its entry box, the forum
 * top table, and the options page. Every change goes through CommunicationSettingsEditor, and the
 * panel follows its signals: the patrol and forum top models reload, and a change of current file
 * refills the pull-down and enables or disables the widgets that need a file. Choosing a patrol
 * row fills the entry box; add, change and delete hand the entry box fields and the selected row
 * to the editor and, when it accepts, clear the selection. Opening the panel refreshes every page
 * from the editor before showing it.
 */
#include "ui/settings/TsuushinSetteiPanel.h"

#include "app/settings/BoardUrlPresets.h"
#include "app/settings/CommunicationSettingsEditor.h"
#include "ui/common/SheetPlacement.h"
#include "ui/settings/ForumTopTableModel.h"
#include "ui/settings/PatrolEntryBox.h"
#include "ui/settings/PatrolTableModel.h"
#include "ui/settings/SettingsNameSheet.h"
#include "ui/settings/SettingsOptionsPage.h"
#include "uitexts/UiTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// Both tables are read-only with whole-row single selection; patrol rows are edited through the
// entry box, not in the table.
QTableView* makeTable(QWidget* parent, const QString& name, QAbstractItemModel* model)
{
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setHighlightSections(false);
    return table;
}

} // namespace

TsuushinSetteiPanel::TsuushinSetteiPanel(const Setup& setup, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_editor(setup.editor)
    , m_settingsPullDown(new QComboBox(this))
    , m_newFileButton(new QPushButton(uiText(u"TsuushinSetteiNewFileButton"), this))
    , m_pages(new QTabWidget(this))
    , m_patrolModel(
          new PatrolTableModel(setup.editor, boardUrlPresets(setup.configuration), setup.boardName, this))
    , m_entryBox(new PatrolEntryBox(boardUrlPresets(setup.configuration), this))
    , m_forumTopModel(new ForumTopTableModel(setup.editor, this))
    , m_optionsPage(new SettingsOptionsPage(setup.editor, setup.files, this))
    , m_nameSheet(new SettingsNameSheet(this))
{
    setObjectName(QStringLiteral("tsuushinSetteiPanel"));
    setWindowTitle(uiText(u"TsuushinSetteiPanelTitle"));

    m_settingsPullDown->setObjectName(QStringLiteral("webKaigiSetteiPullDown"));
    m_settingsPullDown->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_settingsPullDown->setMinimumContentsLength(24);
    m_newFileButton->setObjectName(QStringLiteral("orderFrontNewTsuushinSetteiFile"));
    m_newFileButton->setAutoDefault(false);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(uiText(u"TsuushinSetteiFileLabel"), this));
    fileRow->addWidget(m_settingsPullDown, 1);
    fileRow->addWidget(m_newFileButton);

    m_pages->setObjectName(QStringLiteral("tsuushinSetteiPages"));
    m_pages->addTab(makePatrolPage(), uiText(u"TsuushinSetteiBoardsTab"));
    m_pages->addTab(makeForumTopPage(), uiText(u"TsuushinSetteiForumTopTab"));
    m_pages->addTab(m_optionsPage, uiText(u"TsuushinSetteiOptionsTab"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(m_pages, 1);

    // activated fires only on a user choice, not when the pull-down is refilled or its index is
    // set in code, so the editor sees only real selections.
    connect(m_settingsPullDown, &QComboBox::activated, this, &TsuushinSetteiPanel::selectTsuushinKaigiSettei);
    connect(m_newFileButton, &QPushButton::clicked, this,
            &TsuushinSetteiPanel::orderFrontNewTsuushinSetteiFile);
    connect(m_nameSheet, &SettingsNameSheet::createClicked, this, &TsuushinSetteiPanel::newTsuushinSetteiOK);

    connect(&m_editor, &CommunicationSettingsEditor::comSetArrayChanged, this,
            &TsuushinSetteiPanel::reloadPatrolTable);
    connect(&m_editor, &CommunicationSettingsEditor::forumTopTableChanged, m_forumTopModel,
            &ForumTopTableModel::reload);
    connect(&m_editor, &CommunicationSettingsEditor::currentNameChanged, this, [this] {
        refillSettingsPullDown();
        updateFileDependentWidgets();
    });

    // The MyDesk check box is found by object name inside the options page; if it is not found,
    // addFileDependentWidget ignores the null.
    addFileDependentWidget(
        m_optionsPage->findChild<QWidget*>(QStringLiteral("tsushinSetteiMyDeskMessageAccessCheck")));
    refillSettingsPullDown();
    updateFileDependentWidgets();
    // Opens no wider than a 1024-pixel screen allows, unless its contents cannot shrink that far.
    resize(sizeHint().expandedTo(QSize(900, 560)).boundedTo(QSize(960, 720)).expandedTo(minimumSizeHint()));
}

TsuushinSetteiPanel::~TsuushinSetteiPanel() = default;

QWidget* TsuushinSetteiPanel::makePatrolPage()
{
    auto* page = new QWidget(this);
    m_patrolTable = makeTable(page, QStringLiteral("webKaigiTsuushinTable"), m_patrolModel);
    QHeaderView* header = m_patrolTable->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except the board name, which takes the remaining width.
    header->setSectionResizeMode(PatrolTableModel::BoardNameColumn, QHeaderView::Stretch);
    m_patrolTable->setMinimumWidth(460);
    // Mouse presses land on the viewport, not the table, so the filter that spots clicks below the
    // last row goes there.
    m_patrolTable->viewport()->installEventFilter(this);

    connect(header, &QHeaderView::sectionClicked, this, &TsuushinSetteiPanel::sortPatrolList);
    connect(m_patrolTable, &QTableView::clicked, this,
            [this](const QModelIndex& index) { clickTsushinSetteiTable(index.row()); });
    connect(m_patrolTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Moving through the rows with the keyboard shows them as a click does.
                if (current.isValid() && m_patrolTable->hasFocus())
                    clickTsushinSetteiTable(current.row());
            });
    connect(m_entryBox, &PatrolEntryBox::tsuikaClicked, this, &TsuushinSetteiPanel::tsuushinKaigiTsuika);
    connect(m_entryBox, &PatrolEntryBox::henkouClicked, this, &TsuushinSetteiPanel::tsuushinKaigiHenkou);
    connect(m_entryBox, &PatrolEntryBox::sakujoClicked, this, &TsuushinSetteiPanel::tsuushinKaigiSakujo);

    m_boardListButtonRow = new QHBoxLayout;
    m_boardListButtonRow->setObjectName(QStringLiteral("boardListButtonRow"));
    m_boardListButtonRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(m_patrolTable, 1);
    left->addLayout(m_boardListButtonRow);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(m_entryBox, 0);
    return page;
}

QWidget* TsuushinSetteiPanel::makeForumTopPage()
{
    auto* page = new QWidget(this);
    m_forumTopTable = makeTable(page, QStringLiteral("tsushinSetteiForumTopTable"), m_forumTopModel);
    QHeaderView* header = m_forumTopTable->horizontalHeader();
    header->setSectionResizeMode(ForumTopTableModel::CheckColumn, QHeaderView::ResizeToContents);
    header->resizeSection(ForumTopTableModel::NameColumn, 240);
    header->setStretchLastSection(true);
    m_forumTopButtonRow = new QHBoxLayout;
    m_forumTopButtonRow->setObjectName(QStringLiteral("forumTopButtonRow"));
    m_forumTopButtonRow->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_forumTopTable, 1);
    layout->addLayout(m_forumTopButtonRow);
    return page;
}

void TsuushinSetteiPanel::addFileDependentWidget(QWidget* widget)
{
    // A widget added later takes the current enabled state at once rather than waiting for the
    // next file change.
    if (!widget)
        return;
    m_fileDependentWidgets.append(widget);
    widget->setEnabled(!m_editor.currentName().isEmpty());
}

void TsuushinSetteiPanel::updateFileDependentWidgets()
{
    const bool hasFile = !m_editor.currentName().isEmpty();
    for (QWidget* widget : std::as_const(m_fileDependentWidgets))
        widget->setEnabled(hasFile);
    // Adding needs only a current file; change and delete are only switched off here, since with a
    // file their state follows the selected patrol row.
    m_entryBox->setTsuikaEnabled(hasFile);
    if (!hasFile)
        m_entryBox->setHenkouSakujoEnabled(false);
}

void TsuushinSetteiPanel::refillSettingsPullDown()
{
    // Clearing and refilling would otherwise emit change signals for items that are being rebuilt.
    const QSignalBlocker blocker(m_settingsPullDown);
    m_settingsPullDown->clear();
    m_settingsPullDown->addItem(uiText(u"TsuushinSetteiNoFileItem"));
    const QStringList names = m_editor.settingsNames();
    m_settingsPullDown->addItems(names);
    const QString current = m_editor.currentName();
    // Item 0 is the no-file entry, so names are offset by one: with names A and B and B current,
    // indexOf gives 1 and item 2 is shown; an empty current name or one not in the list shows item
    // 0.
    const qsizetype index = current.isEmpty() ? -1 : names.indexOf(current);
    m_settingsPullDown->setCurrentIndex(index < 0 ? 0 : int(index) + 1);
}

void TsuushinSetteiPanel::orderFrontTsuushinSettei()
{
    // The order matters only in that makeComSetteiTable runs before the proxy and MyDesk fields
    // are read from the editor, so they show the current file.
    refillSettingsPullDown();
    updateFileDependentWidgets();
    m_optionsPage->showNiftyIDAndPassword();
    m_editor.makeComSetteiTable();
    m_optionsPage->selectAllOrOnlyHttpAndHttpsProxy();
    m_optionsPage->showMyDesk();
    m_editor.rebuildForumTopTable();
    // Placed over the owner once, and only while the owner is visible; otherwise a later opening
    // tries again.
    if (!m_placed) {
        if (const QWidget* owner = parentWidget(); owner && owner->isVisible()) {
            placeOver(this, owner, 40);
            m_placed = true;
        }
    }
    show();
    raise();
    activateWindow();
}

void TsuushinSetteiPanel::orderFrontNewTsuushinSetteiFile()
{
    // The sheet is prefilled with the editor's proposed name; creating the file waits for the
    // sheet's create signal.
    m_nameSheet->showSheet(m_editor.proposeNewName());
}

void TsuushinSetteiPanel::newTsuushinSetteiOK(const QString& name)
{
    // A refused name leaves the sheet open for correcting it.
    if (!m_editor.newTsuushinSetteiOK(name))
        return;
    // After a new file, the panel returns to the patrol tab with no row selected and change and
    // delete off, as the new file has no row to act on.
    m_nameSheet->closeSheet();
    m_patrolTable->clearSelection();
    m_entryBox->setHenkouSakujoEnabled(false);
    m_pages->setCurrentIndex(0);
}

void TsuushinSetteiPanel::selectTsuushinKaigiSettei(int item)
{
    // Item 0, the no-file entry, or -1 selects no file by passing an empty name.
    m_editor.selectTsuushinKaigiSettei(item <= 0 ? QString() : m_settingsPullDown->itemText(item));
    m_patrolTable->clearSelection();
    m_entryBox->setHenkouSakujoEnabled(false);
    updateFileDependentWidgets();
}

void TsuushinSetteiPanel::chooseSettingsFile(const QString& name)
{
    // A name not in the pull-down gives -1, which qMax turns into item 0, so the editor is left
    // with no file.
    const int item = m_settingsPullDown->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_settingsPullDown->setCurrentIndex(qMax(0, item));
    selectTsuushinKaigiSettei(qMax(0, item));
}

void TsuushinSetteiPanel::reloadPatrolTable()
{
    m_patrolModel->reload();
}

int TsuushinSetteiPanel::selectedPatrolRow() const
{
    const QModelIndexList rows = m_patrolTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TsuushinSetteiPanel::clickTsushinSetteiTable(int row)
{
    // Row -1, from a click below the last row, or a row past the end of the editor's list empties
    // the entry box and turns off change and delete.
    if (row < 0 || row >= int(m_editor.comSetArray().size())) {
        m_patrolTable->clearSelection();
        m_entryBox->setFields(PatrolEntryFields::cleared());
        m_entryBox->setHenkouSakujoEnabled(false);
        return;
    }
    // Selecting only when needed stops a loop: selectRow moves the current row, the
    // currentRowChanged handler calls back here with the same row, and that second call finds it
    // already selected.
    if (selectedPatrolRow() != row)
        m_patrolTable->selectRow(row);
    m_entryBox->setFields(PatrolEntryFields::of(m_editor.comSetArray().at(row)));
    m_entryBox->setTsuikaEnabled(true);
    m_entryBox->setHenkouSakujoEnabled(true);
}

void TsuushinSetteiPanel::afterEntryEdit()
{
    m_patrolTable->clearSelection();
    // An invalid current index keeps the currentRowChanged handler from refilling the entry box,
    // and the next arrow key starts afresh.
    m_patrolTable->setCurrentIndex(QModelIndex());
    m_entryBox->clearBbsIDAndPassword();
    m_entryBox->setHenkouSakujoEnabled(false);
}

void TsuushinSetteiPanel::tsuushinKaigiTsuika()
{
    if (m_editor.tsuushinKaigiTsuika(m_entryBox->fields()))
        afterEntryEdit();
}

void TsuushinSetteiPanel::tsuushinKaigiHenkou()
{
    // With no row selected this passes -1, and the editor decides whether to refuse; only an
    // accepted change clears the selection.
    if (m_editor.tsuushinKaigiHenkou(selectedPatrolRow(), m_entryBox->fields()))
        afterEntryEdit();
}

void TsuushinSetteiPanel::tsuushinKaigiSakujo()
{
    if (m_editor.tsuushinKaigiSakujo(selectedPatrolRow()))
        afterEntryEdit();
}

void TsuushinSetteiPanel::sortPatrolList()
{
    // Sorting reorders the rows, so the selected index would point at another entry;
    // afterEntryEdit clears it along with the ID and password fields.
    m_editor.sortComSetArray();
    afterEntryEdit();
}

bool TsuushinSetteiPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A click below the last row empties the entry fields.
    if (watched == m_patrolTable->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press is not consumed, so the table still handles it after the entry box is emptied.
        if (!m_patrolTable->indexAt(press->position().toPoint()).isValid())
            clickTsushinSetteiTable(-1);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrel
