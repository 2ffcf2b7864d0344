/*
 * Edits one signature in a window-modal sheet: a description, the signature text with a
 * placeholder menu, and a sample expansion that follows each change. OK only emits okClicked and
 * leaves closing to whoever listens, while Cancel rejects the dialog. The caller loads an entry
 * with setEntry and reads description and contents back.
 */
#include "ui/compose/SyomeiHensyuSheet.h"

#include "app/compose/MessageTemplateExpander.h"
#include "ui/compose/EditorTextActions.h"
#include "uitexts/UiTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavrel {

SyomeiHensyuSheet::SyomeiHensyuSheet(const MessageTemplateExpander& expander, QWidget* parent)
    : QDialog(parent)
    , m_expander(expander)
    , m_setsumei(new QLineEdit(this))
    , m_signature(new QPlainTextEdit(this))
    , m_itemPopup(new QComboBox(this))
    , m_sample(new QPlainTextEdit(this))
    , m_ok(new QPushButton(uiText(u"OK"), this))
    , m_cancel(new QPushButton(uiText(u"CancelButton"), this))
{
    setObjectName(QStringLiteral("syomeiHensyuPanel"));
    setWindowTitle(uiText(u"SyomeiSetteiWindowTitle"));
    setWindowModality(Qt::WindowModal);
    m_setsumei->setObjectName(QStringLiteral("syomeiHensyuSetsumeiText"));
    m_signature->setObjectName(QStringLiteral("syomeiHensyuSignatureText"));
    m_itemPopup->setObjectName(QStringLiteral("syomeiItemPopup"));
    editorText::fillPlaceholderPopup(m_itemPopup);
    m_sample->setObjectName(QStringLiteral("syomeiSampleTextView"));
    m_sample->setReadOnly(true);
    m_ok->setObjectName(QStringLiteral("syomeiHensyuOKButton"));
    m_cancel->setObjectName(QStringLiteral("syomeiHensyuCancelButton"));
    // With auto-default off, Return in the description field presses neither OK nor Cancel.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_itemPopup);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto* form = new QFormLayout(this);
    form->addRow(uiText(u"SyomeiHensyuSetsumeiTitle"), m_setsumei);
    form->addRow(uiText(u"SyomeiHensyuSignatureTitle"), m_signature);
    form->addRow(uiText(u"TemplateSampleTitle"), m_sample);
    form->addRow(buttons);
    resize(480, 420);

    connect(m_signature, &QPlainTextEdit::textChanged, this, &SyomeiHensyuSheet::textDidChange);
    connect(m_itemPopup, &QComboBox::activated, this, &SyomeiHensyuSheet::selectAndSetSyomeiItem);
    connect(m_ok, &QPushButton::clicked, this, &SyomeiHensyuSheet::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SyomeiHensyuSheet::setEntry(const QString& description, const QString& contents)
{
    // Clearing first makes insertPlainText replace the whole text rather than add to it.
    m_signature->clear();
    m_setsumei->setText(description);
    // The text is made editable again each time an entry is set.
    m_signature->setReadOnly(false);
    m_signature->insertPlainText(contents);
    // The sample is refreshed directly so it matches the new entry even when neither edit emitted
    // a change.
    textDidChange();
}

QString SyomeiHensyuSheet::description() const
{
    return m_setsumei->text();
}

QString SyomeiHensyuSheet::contents() const
{
    return m_signature->toPlainText();
}

void SyomeiHensyuSheet::selectAndSetSyomeiItem(int item)
{
    // Reset to item 0 so the popup works as a menu; an item that gives no placeholder inserts
    // nothing.
    m_itemPopup->setCurrentIndex(0);
    const QString placeholder = MessageTemplateExpander::placeholderMenuItem(item);
    if (placeholder.isEmpty())
        return;
    editorText::insertReplacingSelection(m_signature, placeholder);
    m_signature->setFocus();
}

void SyomeiHensyuSheet::textDidChange()
{
    // The sample uses the fixed sample message and forum dictionaries, not a real message.
    m_sample->setPlainText(m_expander.recognizeTemplatePattern(
        m_signature->toPlainText(), MessageTemplateExpander::sampleDictionary(),
        MessageTemplateExpander::sampleForumDictionary()));
}

} // namespace tavrel
