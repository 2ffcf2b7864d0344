/*
 * Builds the sheet and sends every way of ending it through answer(). answer() reads both fields,
 * clears the password field and hides the sheet, and only then emits one of three signals.
 * showSheet refills, refocuses and places the sheet on each showing. open() returns at once, so
 * the result arrives only through those signals. closeSheet hides it without emitting anything,
 * and reject turns Escape and the close button into a cancel.
 */
#include "IDPasswordSheet.h"

#include "ui/common/SheetPlacement.h"
#include "uitexts/UiTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// The value each button passes to answer(). Any value other than Keychain or Temp falls to the
// default branch and reports a cancel.
enum AnswerCode
{
    Keychain = 0,
    Temp = 1,
    Cancel = 2,
};

} // namespace

IDPasswordSheet::IDPasswordSheet(QWidget* parent)
    : QDialog(parent)
    , m_idText(new QLineEdit(this))
    , m_passwordText(new QLineEdit(this))
{
    setObjectName(QStringLiteral("niftyIDPasswordInputPanel"));
    setWindowTitle(uiText(u"NiftyIDPasswordSheetTitle"));
    // Blocks input only to the parent window (the panel), not to the whole application.
    setWindowModality(Qt::WindowModal);

    auto* message = new QLabel(uiText(u"NiftyIDPasswordSheetMessage"), this);

    m_idText->setObjectName(QStringLiteral("inputNiftyIDText"));
    m_passwordText->setObjectName(QStringLiteral("inputNiftyPasswordText"));
    m_passwordText->setEchoMode(QLineEdit::Password);
    for (QLineEdit* field : {m_idText, m_passwordText}) {
        field->setMinimumWidth(260);
        // Input methods would turn the ASCII of an ID into full-width characters.
        field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhLatinOnly);
    }
    // ORs extra hints onto the shared ones rather than replacing them, so the password keeps the
    // Latin-only and no-prediction hints.
    m_passwordText->setInputMethodHints(m_passwordText->inputMethodHints() | Qt::ImhSensitiveData |
                                        Qt::ImhHiddenText);

    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->addRow(uiText(u"NiftyIDLabel"), m_idText);
    fields->addRow(uiText(u"NiftyPasswordLabel"), m_passwordText);

    auto* buttons = new QDialogButtonBox(this);
    // The roles only place the buttons. The box's own accepted and rejected signals are left
    // unconnected, and each button reaches answer() through its clicked connection.
    m_keychainButton =
        buttons->addButton(uiText(u"NiftyIDPasswordKeychainButton"), QDialogButtonBox::AcceptRole);
    m_tempButton = buttons->addButton(uiText(u"NiftyIDPasswordTempButton"), QDialogButtonBox::ActionRole);
    m_cancelButton = buttons->addButton(uiText(u"CancelButton"), QDialogButtonBox::RejectRole);
    m_keychainButton->setObjectName(QStringLiteral("tsuushinSetNiftyIDPasswordForKeychain"));
    m_tempButton->setObjectName(QStringLiteral("tsuushinSetNiftyIDPasswordForTemp"));
    m_cancelButton->setObjectName(QStringLiteral("tsuushinCancelNiftyIDPassword"));
    m_keychainButton->setDefault(true);
    connect(m_keychainButton, &QPushButton::clicked, this, [this] { answer(Keychain); });
    connect(m_tempButton, &QPushButton::clicked, this, [this] { answer(Temp); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { answer(Cancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void IDPasswordSheet::showSheet(const QString& niftyID, const QString& niftyPassword)
{
    m_idText->setText(niftyID);
    m_passwordText->setText(niftyPassword);
    // Focus goes to the password field only when the ID is filled and the password is empty. For
    // example, ("abc", "") focuses the password; ("", "x") and ("abc", "x") focus the ID.
    QLineEdit* first = niftyID.isEmpty() || !niftyPassword.isEmpty() ? m_idText : m_passwordText;
    first->selectAll();
    first->setFocus();
    // Set again on every showing so Return still presses the save button.
    m_keychainButton->setDefault(true);
    // Down from the top of the panel, as a sheet comes.
    placeOver(this, parentWidget(), 0);
    open();
}

void IDPasswordSheet::closeSheet()
{
    // Hiding ends the sheet without the finished/rejected path that reports a cancel.
    hide();
}

QString IDPasswordSheet::niftyID() const
{
    return m_idText->text();
}

QString IDPasswordSheet::niftyPassword() const
{
    return m_passwordText->text();
}

void IDPasswordSheet::reject()
{
    // QDialog routes Escape and window closing through reject(). Overriding it makes them report
    // cancelled like the Cancel button.
    answer(Cancel);
}

void IDPasswordSheet::answer(int code)
{
    // After the sheet is hidden, a later click or reject emits nothing, so each showing reports at
    // most once.
    if (!isVisible())
        return;
    // Copied before the password field is cleared below.
    const QString id = niftyID();
    const QString password = niftyPassword();
    // The values leave the sheet with the signal; the fields keep no copy of the password.
    m_passwordText->clear();
    // Hidden before emitting, so a receiver that calls showSheet again is not hidden afterwards.
    closeSheet();
    switch (code) {
    case Keychain:
        emit savedInKeychain(id, password);
        break;
    case Temp:
        emit usedForTemp(id, password);
        break;
    default:
        emit cancelled();
        break;
    }
}

} // namespace tavrel
