/*
 * A window-modal dialog for the values of KobetsuKaigishitsuSettei::Values: a delete check with a
 * count of days, the last message number, the forum name and the board name. setValues fills the
 * fields, and values reads them back as the check state and plain texts. The days field is a line
 * edit paired with a Stepper, and each one updates the other; the typed text stays the stored
 * value.
 */
#include "ui/browse/KobetsuSetteiSheet.h"

#include "platform/desktop/TitleBarWidth.h"
#include "ui/common/Stepper.h"
#include "ui/common/WindowTexts.h"
#include "uitexts/UiTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavrel {

KobetsuSetteiSheet::KobetsuSetteiSheet(QWidget* parent)
    : QDialog(parent)
    , m_sakujoCheck(new QCheckBox(windowText(u"KobetsuSakujoCheckTitle"), this))
    , m_daysText(new QLineEdit(this))
    , m_daysStepper(new Stepper(this))
    , m_lastMesNoText(new QLineEdit(this))
    , m_forumNameText(new QLineEdit(this))
    , m_boardNameText(new QLineEdit(this))
{
    setWindowTitle(windowText(u"KobetsuKaigishitsuSetteiMenuTitle"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(titleBarWidth(*this));
    // The 0 to 99999 range of the next line bounds only the stepper. The text field itself accepts
    // any text.
    m_daysText->setMaximumWidth(80);
    // The stepper only steps the typed days; the text is what is stored.
    m_daysStepper->setRange(0, 99999);
    // textEdited fires only for typing, not for setText, so the stepper's own setText below does
    // not loop back here.
    connect(m_daysText, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_daysStepper->setValue(KobetsuKaigishitsuSettei::stepperValue(text));
    });
    connect(m_daysStepper, &Stepper::valueChanged, this, [this](int value) {
        // Text whose stepperValue already equals the stepper's value is left as typed. So when
        // typing moves the stepper and its valueChanged echoes back, the typed text is not
        // reformatted.
        if (KobetsuKaigishitsuSettei::stepperValue(m_daysText->text()) != value)
            m_daysText->setText(QString::number(value));
    });

    auto* days = new QHBoxLayout;
    days->addWidget(m_sakujoCheck);
    days->addWidget(m_daysText);
    // The negative spacing pulls the stepper closer to the days field.
    days->addSpacing(-4);
    days->addWidget(m_daysStepper);
    days->addWidget(new QLabel(windowText(u"KobetsuSakujoDaysTitle"), this));
    days->addStretch(1);

    auto* form = new QFormLayout(this);
    form->addRow(days);
    form->addRow(windowText(u"KobetsuLastMesNoTitle"), m_lastMesNoText);
    form->addRow(windowText(u"KobetsuForumNameTitle"), m_forumNameText);
    form->addRow(windowText(u"KobetsuBoardNameTitle"), m_boardNameText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Qt's own button texts are not translated; the program's texts are.
    buttons->button(QDialogButtonBox::Ok)->setText(uiText(u"OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(uiText(u"CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void KobetsuSetteiSheet::setValues(const KobetsuKaigishitsuSettei::Values& values)
{
    m_sakujoCheck->setChecked(values.sakujo);
    m_daysText->setText(values.sakujoDays);
    // The text is set before the stepper, so the stepper's valueChanged finds matching text and
    // leaves it unchanged.
    m_daysStepper->setValue(KobetsuKaigishitsuSettei::stepperValue(values.sakujoDays));
    m_lastMesNoText->setText(values.lastMesNo);
    m_forumNameText->setText(values.forumName);
    m_boardNameText->setText(values.boardName);
}

KobetsuKaigishitsuSettei::Values KobetsuSetteiSheet::values() const
{
    // The values follow the field order of Values. The days come back as the typed text, not as
    // the stepper's number.
    return {m_sakujoCheck->isChecked(), m_daysText->text(), m_lastMesNoText->text(), m_forumNameText->text(),
            m_boardNameText->text()};
}

} // namespace tavrel
