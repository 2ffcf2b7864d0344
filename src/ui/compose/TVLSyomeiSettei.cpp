/*
 * Runs the signature settings window: a one-column table of signature descriptions with add, edit,
 * duplicate and delete buttons, and a SyomeiHensyuSheet dialog for editing one entry.
 * orderSyomeiSetteiWindow loads the list from Preferences into m_syomeiArray, which stays empty
 * until then, and every later step works on that in-memory copy. Add and edit record the target in
 * m_editingSignatureIndex (-1 for a new entry) before opening the sheet, and the sheet's OK reads
 * that index back. Each successful change goes through storeAndReload, which writes the whole list
 * to the preferences, syncs it and rebuilds the table.
 */
#include "ui/compose/TVLSyomeiSettei.h"

#include "platform/AlertPanel.h"
#include "store/Preferences.h"
#include "ui/common/SheetPlacement.h"
#include "ui/compose/SyomeiHensyuSheet.h"
#include "uitexts/UiTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// Turns off autoDefault so the button is not made the default one when it takes focus.
QPushButton* button(QWidget* parent, QStringView key, const QString& name)
{
    auto* b = new QPushButton(uiText(key), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Qt::Window makes the widget its own top-level window even though it has a parent.
TVLSyomeiSettei::TVLSyomeiSettei(Preferences& preferences, AlertPanel& alerts,
                                 const MessageTemplateExpander& expander, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_preferences(preferences)
    , m_alerts(alerts)
    , m_table(new QTableWidget(0, 1, this))
    , m_tsuika(button(this, u"SyomeiSetteiTsuikaButton", QStringLiteral("syomeiSetteiTsuikaButton")))
    , m_hensyu(button(this, u"SyomeiSetteiHensyuButton", QStringLiteral("syomeiSetteiHensyuButton")))
    , m_hukusei(button(this, u"SyomeiSetteiHukuseiButton", QStringLiteral("syomeiSetteiHukuseiButton")))
    , m_delete(button(this, u"SyomeiSetteiDeleteButton", QStringLiteral("syomeiSetteiDeleteButton")))
    , m_sheet(new SyomeiHensyuSheet(expander, this))
{
    setObjectName(QStringLiteral("syomeiSetteiWindow"));
    setWindowTitle(uiText(u"SyomeiSetteiWindowTitle"));
    m_table->setObjectName(QStringLiteral("syomeiSetteiSetsumeiTable"));
    auto* column = new QTableWidgetItem(uiText(u"SyomeiNoSetsumei"));
    // Keeps the untranslated key under UserRole, so the column can be found whatever language its
    // visible title is in.
    column->setData(Qt::UserRole, QStringLiteral("SyomeiNoSetsumei"));
    m_table->setHorizontalHeaderItem(0, column);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    // Whole-row, single selection is what selectedRow relies on: every selected item then lies in
    // one row. Cells are never edited in place; text changes go through the sheet.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_tsuika);
    buttons->addWidget(m_hensyu);
    buttons->addWidget(m_hukusei);
    buttons->addStretch(1);
    buttons->addWidget(m_delete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(420, 320);

    connect(m_tsuika, &QPushButton::clicked, this, &TVLSyomeiSettei::syomeiSetteiTsuika);
    connect(m_hensyu, &QPushButton::clicked, this, &TVLSyomeiSettei::syomeiSetteiEdit);
    connect(m_hukusei, &QPushButton::clicked, this, &TVLSyomeiSettei::syomeiSetteiDuplicate);
    connect(m_delete, &QPushButton::clicked, this, &TVLSyomeiSettei::syomeiSetteiDelete);
    // Edit takes the selected row, not the clicked cell, so a double click works because the click
    // has already selected that row.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &TVLSyomeiSettei::syomeiSetteiEdit);
    connect(m_sheet, &SyomeiHensyuSheet::okClicked, this, &TVLSyomeiSettei::syomeiHensyuPushOK);
    connect(m_sheet, &QDialog::rejected, this, &TVLSyomeiSettei::syomeiHensyuPushCancel);
}

void TVLSyomeiSettei::orderSyomeiSetteiWindow()
{
    // Rereads the stored list each time the window is shown, which drops any in-memory state from
    // earlier.
    m_syomeiArray = SignatureList::read(m_preferences);
    reloadTable();
    show();
    raise();
    activateWindow();
}

void TVLSyomeiSettei::reloadTable()
{
    // Setting the row count first removes rows left over from a longer list, then each row's item
    // is replaced with the current description.
    m_table->setRowCount(int(m_syomeiArray.size()));
    for (int row = 0; row < m_syomeiArray.size(); ++row)
        m_table->setItem(row, 0, new QTableWidgetItem(m_syomeiArray.at(row).description));
}

int TVLSyomeiSettei::selectedRow() const
{
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    // -1 when nothing is selected. Callers treat this as "no row".
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void TVLSyomeiSettei::storeAndReload()
{
    // Syncs right after writing so each change is stored at once, then rebuilds the table from the
    // same list.
    SignatureList::write(m_preferences, m_syomeiArray);
    m_preferences.sync();
    reloadTable();
}

void TVLSyomeiSettei::syomeiSetteiTsuika()
{
    // -1 tells isValidEntry and storeEntry that the sheet holds a new signature rather than a
    // changed one.
    m_editingSignatureIndex = -1;
    orderFrontMySyomeiEditPanel(QString(), QString());
}

void TVLSyomeiSettei::syomeiSetteiEdit()
{
    m_editingSignatureIndex = selectedRow();
    // With no selection the sheet is not opened, and the index is left at -1.
    if (m_editingSignatureIndex < 0)
        return;
    const Signature& signature = m_syomeiArray.at(m_editingSignatureIndex);
    orderFrontMySyomeiEditPanel(signature.description, signature.contents);
}

void TVLSyomeiSettei::orderFrontMySyomeiEditPanel(const QString& description, const QString& contents)
{
    m_sheet->setEntry(description, contents);
    placeOver(m_sheet, this, 0);
    // QDialog::open shows the sheet window-modal and returns at once; the result arrives through
    // okClicked or rejected.
    m_sheet->open();
    m_sheet->setsumeiText()->setFocus();
}

void TVLSyomeiSettei::syomeiHensyuPushOK()
{
    const QString description = m_sheet->description();
    const QString contents = m_sheet->contents();
    // Validation sees the whole list and the edited index, so the entry is checked against the
    // others. A failure leaves the sheet open with its text as typed.
    if (!SignatureList::isValidEntry(m_syomeiArray, m_editingSignatureIndex, description, contents,
                                     uiText(u"EditMessageSyomeiMenuTitle"))) {
        m_alerts.beep();
        m_alerts.runAlert(
            {uiText(u"SyomeiSetteiErrorTitle"), uiText(u"SyomeiSetteiErrorMessage"), {uiText(u"OK")}});
        return;
    }
    SignatureList::storeEntry(m_syomeiArray, m_editingSignatureIndex, description, contents);
    storeAndReload();
    // Closes with result 1 only after the list has been stored.
    m_sheet->done(1);
}

void TVLSyomeiSettei::syomeiHensyuPushCancel()
{
    // QDialog hides itself before emitting rejected, so when reached through that signal the sheet
    // is already hidden and nothing more is done.
    if (m_sheet->isVisible())
        m_sheet->done(0);
}

void TVLSyomeiSettei::syomeiSetteiDuplicate()
{
    // The selected row is passed on even when it is -1. The list is stored and reloaded whatever
    // duplicate did.
    SignatureList::duplicate(m_syomeiArray, selectedRow(), uiText(u"NoCopy"));
    storeAndReload();
}

void TVLSyomeiSettei::syomeiSetteiDelete()
{
    const int row = selectedRow();
    // With no selection the list is unchanged but is still written back and the table rebuilt.
    if (row >= 0)
        m_syomeiArray.removeAt(row);
    storeAndReload();
}

} // namespace tavrel
