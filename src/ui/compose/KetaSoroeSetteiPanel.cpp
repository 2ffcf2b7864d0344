/*
 * Edits the stored KetaSoroeSetteiChi preference through one text field. Opening the panel refills
 * the field from the preference. Set writes the field's integer value back and hides the panel.
 * Cancel, Escape and the close button all restore the stored value and hide it, so the preference
 * changes only through Set.
 */
#include "ui/compose/KetaSoroeSetteiPanel.h"

#include "store/Preferences.h"
#include "text/IntegerValue.h"
#include "uitexts/UiTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tavrel {

KetaSoroeSetteiPanel::KetaSoroeSetteiPanel(Preferences& preferences, QWidget* parent)
    : QDialog(parent)
    , m_preferences(preferences)
    , m_ketaSuuText(new QLineEdit(this))
{
    setObjectName(QStringLiteral("ketaSoroeSetteiPanel"));
    setWindowTitle(uiText(u"KetaSoroeSetteiPanelTitle"));
    m_ketaSuuText->setObjectName(QStringLiteral("ketaSoroeKetaSuuTextField"));
    m_ketaSuuText->setMaximumWidth(80);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(uiText(u"KetaSoroeCancelButton"), QDialogButtonBox::RejectRole);
    QPushButton* set = buttons->addButton(uiText(u"KetaSoroeSetteiButton"), QDialogButtonBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("kihonKetaSoroeCancel"));
    set->setObjectName(QStringLiteral("kihonKetaSoroeSettei"));
    // As the default button, Set is what Return in the field triggers.
    set->setDefault(true);
    connect(set, &QPushButton::clicked, this, &KetaSoroeSetteiPanel::kihonKetaSoroeSettei);
    connect(cancel, &QPushButton::clicked, this, &KetaSoroeSetteiPanel::kihonKetaSoroeCancel);

    auto* form = new QFormLayout(this);
    form->addRow(uiText(u"KetaSoroeKetaSuuLabel"), m_ketaSuuText);
    form->addRow(buttons);
}

void KetaSoroeSetteiPanel::myOrderFrontKetaSoroeSetteiPanel()
{
    // Refilled on every opening, so text left in the field by an earlier, cancelled use is not
    // shown.
    m_ketaSuuText->setText(QString::number(m_preferences.get(Pref::KetaSoroeSetteiChi)));
    show();
    raise();
    activateWindow();
}

void KetaSoroeSetteiPanel::kihonKetaSoroeSettei()
{
    // The field text is converted by integerValue and stored as is; the panel does no range check
    // of its own.
    m_preferences.set(Pref::KetaSoroeSetteiChi, integerValue(m_ketaSuuText->text()));
    hide();
}

void KetaSoroeSetteiPanel::kihonKetaSoroeCancel()
{
    m_ketaSuuText->setText(QString::number(m_preferences.get(Pref::KetaSoroeSetteiChi)));
    hide();
}

// QDialog sends Escape and closing the window to reject, so they take the same path as Cancel.
void KetaSoroeSetteiPanel::reject()
{
    kihonKetaSoroeCancel();
}

} // namespace tavrel
