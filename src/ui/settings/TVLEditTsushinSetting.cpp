/*
 * Builds the settings file list window: a single-selection table over SettingsNameModel whose
 * names are edited in place by double-click or the edit key, and duplicate and delete buttons that
 * are enabled only while a row is selected. Each button, and Delete or Backspace in the table,
 * hands the selected row to SettingsFileList, then reloads the model and selects the resulting
 * row. Opening the window reloads the list from the files and disables the communication panel's
 * patrol button; any hide, not only the close button, enables it again.
 */
#include "ui/settings/TVLEditTsushinSetting.h"

#include "app/settings/SettingsFileList.h"
#include "ui/common/SheetPlacement.h"
#include "ui/settings/SettingsNameModel.h"
#include "uitexts/UiTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrel {

TVLEditTsushinSetting::TVLEditTsushinSetting(const Setup& setup, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_setup(setup)
    , m_model(new SettingsNameModel(setup.list, setup.boardName, this))
    , m_table(new QTableView(this))
    , m_duplicateButton(new QPushButton(uiText(u"EditTsushinSetteiDuplicateButton"), this))
    , m_deleteButton(new QPushButton(uiText(u"EditTsushinSetteiDeleteButton"), this))
{
    setObjectName(QStringLiteral("editTsushinSetteiPanel"));
    setWindowTitle(uiText(u"EditTsushinSetteiPanelTitle"));

    m_table->setObjectName(QStringLiteral("tsushinSetteiFileTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->resizeSection(SettingsNameModel::NameColumn, 180);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    // The filter sits on the table itself, not its viewport, because it watches key presses, which
    // go to the focused table.
    m_table->installEventFilter(this);

    m_duplicateButton->setObjectName(QStringLiteral("duplicateButton"));
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    for (QPushButton* button : {m_duplicateButton, m_deleteButton})
        button->setAutoDefault(false);

    auto* hint = new QLabel(uiText(u"EditTsushinSetteiHint"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(m_duplicateButton);
    buttons->addWidget(m_deleteButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    connect(m_duplicateButton, &QPushButton::clicked, this, &TVLEditTsushinSetting::duplicateTsushinSettei);
    connect(m_deleteButton, &QPushButton::clicked, this, &TVLEditTsushinSetting::deleteTsushinSettei);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TVLEditTsushinSetting::updateButtons);
    // A model reset clears the selection without a selectionChanged signal, so the buttons are
    // also updated on reset.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TVLEditTsushinSetting::updateButtons);
    updateButtons();
    resize(620, 320);
}

void TVLEditTsushinSetting::orderEditTsushinSettei()
{
    // The file list is reloaded before the model so the table shows the files as they are now; the
    // patrol button stays disabled until hideEvent.
    m_setup.list.reload();
    m_model->reload();
    if (m_setup.setJunkaiButtonEnabled)
        m_setup.setJunkaiButtonEnabled(false);
    if (m_setup.makeComSetteiTable)
        m_setup.makeComSetteiTable();
    // Placement happens once, and only once the owner is visible; a first opening with the owner
    // hidden leaves it to a later opening.
    if (!m_placed) {
        if (const QWidget* owner = parentWidget(); owner && owner->isVisible()) {
            placeOver(this, owner, 60);
            m_placed = true;
        }
    }
    show();
    raise();
    activateWindow();
}

int TVLEditTsushinSetting::selectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // Single selection means at most one row; -1 stands for no selection.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TVLEditTsushinSetting::selectRow(int row)
{
    // Out-of-range rows, including -1, are ignored and leave the selection as the reload left it.
    if (row >= 0 && row < m_model->rowCount())
        m_table->selectRow(row);
}

void TVLEditTsushinSetting::updateButtons()
{
    const bool selected = selectedRow() >= 0;
    m_duplicateButton->setEnabled(selected);
    m_deleteButton->setEnabled(selected);
}

void TVLEditTsushinSetting::duplicateTsushinSettei()
{
    // The list answers with the copy's row, or nothing when no copy was made; the copy is selected
    // only after the model reload so the row exists in the table.
    const std::optional<int> copy = m_setup.list.duplicateTsushinSettei(selectedRow());
    m_model->reload();
    if (copy)
        selectRow(*copy);
}

void TVLEditTsushinSetting::deleteTsushinSettei()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const bool deleted = m_setup.list.deleteTsushinSettei(row);
    m_model->reload();
    // After a deletion the same row index is selected, clamped to the new last row: deleting row 1
    // of 5 selects the next file at row 1, deleting row 4 of 5 selects row 3, and deleting the
    // only row gives qMin(0, -1) = -1, so nothing is selected and the buttons go off. A refused
    // deletion keeps the row selected.
    selectRow(deleted ? qMin(row, m_model->rowCount() - 1) : row);
}

void TVLEditTsushinSetting::hideEvent(QHideEvent* event)
{
    // `windowWillClose:`: the patrol can be started again.
    if (m_setup.setJunkaiButtonEnabled)
        m_setup.setJunkaiButtonEnabled(true);
    QWidget::hideEvent(event);
}

bool TVLEditTsushinSetting::eventFilter(QObject* watched, QEvent* event)
{
    // The Delete key deletes the selected file (after the question); while a name is edited
    // the keys go to the editing field instead.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key press is consumed so the table does not act on it as well.
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            deleteTsushinSettei();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrel
