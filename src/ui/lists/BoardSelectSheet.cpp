/*
 * A window-modal sheet listing the board candidates in a table where several whole rows can be
 * selected. showSheet reloads the model, restores the given selection and opens the sheet. OK only
 * emits okClicked, while Cancel and Escape reject and hide the sheet.
 */
#include "ui/lists/BoardSelectSheet.h"

#include "ui/common/SheetPlacement.h"
#include "ui/lists/BoardSelectTableModel.h"
#include "uitexts/UiTexts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrel {

BoardSelectSheet::BoardSelectSheet(AllBoardCandidates& candidates, QWidget* parent)
    : QDialog(parent)
    , m_model(new BoardSelectTableModel(candidates, this))
    , m_table(new QTableView(this))
{
    setObjectName(QStringLiteral("myBoardSelectPanel"));
    setWindowTitle(uiText(u"BoardSelectSheetTitle"));
    setWindowModality(Qt::WindowModal);

    m_table->setObjectName(QStringLiteral("myBoardSelectTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In MultiSelection mode each click toggles a row, with no modifier key needed.
    m_table->setSelectionMode(QAbstractItemView::MultiSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // Fixed row heights keep tens of thousands of rows quick to show and scroll.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's line height plus 6 pixels of padding.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setSectionResizeMode(BoardSelectTableModel::CheckColumn, QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(uiText(u"OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(uiText(u"CancelButton"), QDialogButtonBox::RejectRole);
    m_okButton->setObjectName(QStringLiteral("myBoardSelectOKButton"));
    cancel->setObjectName(QStringLiteral("myBoardSelectCancelButton"));
    m_okButton->setDefault(true);
    // OK is not connected to accept, so the sheet stays open after okClicked is emitted.
    connect(m_okButton, &QPushButton::clicked, this, &BoardSelectSheet::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText(u"BoardSelectSheetMessage"), this));
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(640, 480);
}

void BoardSelectSheet::showSheet(const QList<int>& selectedRows)
{
    // The model is reloaded before selecting, so the given row numbers refer to the current
    // candidates.
    m_model->reload();
    m_table->clearSelection();
    // Select with Rows marks every column of each given row.
    for (const int row : selectedRows)
        m_table->selectionModel()->select(m_model->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!selectedRows.isEmpty())
        m_table->scrollTo(m_model->index(selectedRows.first(), 0));
    placeOver(this, parentWidget(), 0);
    open();
}

} // namespace tavrel
