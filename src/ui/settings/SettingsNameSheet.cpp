/*
 * Asks for the name of a new settings file in a window-modal sheet placed over its parent.
 * showSheet fills in and selects the proposal, then opens the sheet. Create emits createClicked
 * with the typed text and leaves the sheet up, so the receiver decides whether to call closeSheet.
 * name() reads the field at any time.
 */
#include "ui/settings/SettingsNameSheet.h"

#include "ui/common/SheetPlacement.h"
#include "uitexts/UiTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

SettingsNameSheet::SettingsNameSheet(QWidget* parent)
    : QDialog(parent)
    , m_nameText(new QLineEdit(this))
{
    setObjectName(QStringLiteral("tsuushinSetteiNameInputPanel"));
    setWindowTitle(uiText(u"TsuushinSetteiNameSheetTitle"));
    setWindowModality(Qt::WindowModal);

    m_nameText->setObjectName(QStringLiteral("shinkiTsuushinSetteiNameText"));
    m_nameText->setMinimumWidth(300);

    auto* buttons = new QDialogButtonBox(this);
    m_createButton = buttons->addButton(uiText(u"TsuushinSetteiCreateButton"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(uiText(u"CancelButton"), QDialogButtonBox::RejectRole);
    m_createButton->setObjectName(QStringLiteral("newTsuushinSetteiOK"));
    cancel->setObjectName(QStringLiteral("newTsuushinSetteiCancel"));
    m_createButton->setDefault(true);
    // Emits without closing the sheet; AcceptRole alone does not accept the dialog, because the
    // box's accepted signal is not connected.
    connect(m_createButton, &QPushButton::clicked, this, [this] { emit createClicked(m_nameText->text()); });
    connect(cancel, &QPushButton::clicked, this, &SettingsNameSheet::closeSheet);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText(u"TsuushinSetteiNameSheetMessage"), this));
    layout->addWidget(m_nameText);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The sheet keeps the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SettingsNameSheet::showSheet(const QString& proposal)
{
    m_nameText->setText(proposal);
    // Selected, so the first key typed replaces the whole proposal.
    m_nameText->selectAll();
    m_nameText->setFocus();
    placeOver(this, parentWidget(), 0);
    // open() returns at once; the answer arrives later through createClicked or the cancel button.
    open();
}

void SettingsNameSheet::closeSheet()
{
    hide();
}

QString SettingsNameSheet::name() const
{
    return m_nameText->text();
}

} // namespace tavrel
