/*
 * Edits the new-message and comment templates stored in the preferences, with a placeholder menu
 * and a live sample of the expansion. The popup index equals the Kind value, and m_shownKind
 * records whose text is in the view. The window's modified mark is the only edited state. load
 * fills the view and clears the mark, and store writes the text back and clears it. askToSave
 * guards switching kind and closing.
 */
#include "ui/compose/MyMessageTemplateEdit.h"

#include "app/compose/MessageTemplateExpander.h"
#include "platform/AlertPanel.h"
#include "store/Preferences.h"
#include "ui/compose/EditorAlerts.h"
#include "ui/compose/EditorTextActions.h"
#include "uitexts/UiTexts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel {

MyMessageTemplateEdit::MyMessageTemplateEdit(Preferences& preferences, AlertPanel& alerts,
                                             const MessageTemplateExpander& expander, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_preferences(preferences)
    , m_alerts(alerts)
    , m_expander(expander)
    , m_templatePopup(new QComboBox(this))
    , m_templateItemPopup(new QComboBox(this))
    , m_templateTextView(new QPlainTextEdit(this))
    , m_templateSampleTextView(new QPlainTextEdit(this))
    , m_templateOKButton(new QPushButton(uiText(u"OK"), this))
{
    setObjectName(QStringLiteral("templateWindow"));
    setWindowTitle(uiText(u"MessageTemplateWindowTitle") + QStringLiteral("[*]"));
    m_templatePopup->setObjectName(QStringLiteral("templatePopup"));
    // Items are added in Kind order, so popup index 0 is MessageTemplate and 1 is CommentTemplate.
    m_templatePopup->addItem(uiText(u"MessageTemplateKindMessage"));
    m_templatePopup->addItem(uiText(u"MessageTemplateKindComment"));
    m_templateItemPopup->setObjectName(QStringLiteral("templateItemPopup"));
    editorText::fillPlaceholderPopup(m_templateItemPopup);
    m_templateTextView->setObjectName(QStringLiteral("templateTextView"));
    m_templateSampleTextView->setObjectName(QStringLiteral("templateSampleTextView"));
    m_templateSampleTextView->setReadOnly(true);
    m_templateOKButton->setObjectName(QStringLiteral("templateOKButton"));
    m_templateOKButton->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_templatePopup);
    top->addStretch(1);
    top->addWidget(m_templateItemPopup);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_templateOKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_templateTextView, 3);
    layout->addWidget(new QLabel(uiText(u"TemplateSampleTitle"), this));
    layout->addWidget(m_templateSampleTextView, 2);
    layout->addLayout(bottom);
    resize(560, 480);

    connect(m_templatePopup, &QComboBox::activated, this, &MyMessageTemplateEdit::selectTemplatePattern);
    connect(m_templateItemPopup, &QComboBox::activated, this,
            &MyMessageTemplateEdit::selectAndSetTemplateItem);
    connect(m_templateTextView, &QPlainTextEdit::textChanged, this, &MyMessageTemplateEdit::textDidChange);
    connect(m_templateOKButton, &QPushButton::clicked, this, &MyMessageTemplateEdit::setMessageTemplate);
}

void MyMessageTemplateEdit::orderTemplateWindow()
{
    // The text is reread from the preferences for the kind the popup shows.
    load(m_templatePopup->currentIndex());
    show();
    raise();
    activateWindow();
}

void MyMessageTemplateEdit::load(int kind)
{
    // m_loading stops the textChanged from setPlainText from setting the modified mark; that same
    // signal still refreshes the sample.
    m_loading = true;
    m_templateTextView->setPlainText(kind == CommentTemplate
                                         ? m_preferences.get(Pref::CommentTemplateString)
                                         : m_preferences.get(Pref::MessageTemplateString));
    m_loading = false;
    m_shownKind = kind;
    m_templatePopup->setCurrentIndex(kind);
    setWindowModified(false);
    refreshSample();
}

void MyMessageTemplateEdit::store(int kind)
{
    const QString text = m_templateTextView->toPlainText();
    if (kind == CommentTemplate)
        m_preferences.set(Pref::CommentTemplateString, text);
    else
        m_preferences.set(Pref::MessageTemplateString, text);
    m_preferences.sync();
    // Storing clears the modified mark, so a later kind switch or close asks nothing.
    setWindowModified(false);
}

void MyMessageTemplateEdit::textDidChange()
{
    // Only user edits set the mark, but the sample follows every change, loads included.
    if (!m_loading)
        setWindowModified(true);
    refreshSample();
}

void MyMessageTemplateEdit::refreshSample()
{
    m_templateSampleTextView->setPlainText(m_expander.recognizeTemplatePattern(
        m_templateTextView->toPlainText(), MessageTemplateExpander::sampleDictionary(),
        MessageTemplateExpander::sampleForumDictionary()));
}

MyMessageTemplateEdit::Question MyMessageTemplateEdit::askToSave()
{
    if (!isEdited())
        return Question::NotSaved;
    // Default stores under the shown kind and Alternate drops the edits. Other, or any unlisted
    // answer, falls through to Cancelled.
    switch (editorAlerts::askToSaveChanges(m_alerts)) {
    case AlertAnswer::Default:
        store(m_shownKind);
        return Question::Saved;
    case AlertAnswer::Alternate:
        return Question::NotSaved;
    case AlertAnswer::Other:
        break;
    }
    return Question::Cancelled;
}

void MyMessageTemplateEdit::selectTemplatePattern(int index)
{
    // Choosing the kind already shown neither asks nor reloads.
    if (index == m_shownKind)
        return;
    if (askToSave() == Question::Cancelled) {
        // On Cancel the popup goes back to the shown kind so it matches the text. On Save the old
        // text was already stored under m_shownKind before the new kind loads.
        m_templatePopup->setCurrentIndex(m_shownKind);
        return;
    }
    load(index);
}

void MyMessageTemplateEdit::selectAndSetTemplateItem(int item)
{
    // Reset to item 0 so the popup works as a menu; an item that gives no placeholder inserts
    // nothing.
    m_templateItemPopup->setCurrentIndex(0);
    const QString placeholder = MessageTemplateExpander::placeholderMenuItem(item);
    if (placeholder.isEmpty())
        return;
    editorText::insertReplacingSelection(m_templateTextView, placeholder);
    m_templateTextView->setFocus();
}

void MyMessageTemplateEdit::setMessageTemplate()
{
    store(m_shownKind);
}

void MyMessageTemplateEdit::closeEvent(QCloseEvent* event)
{
    if (askToSave() == Question::Cancelled) {
        event->ignore();
        return;
    }
    // After Don't Save the mark is cleared so the edits are dropped; the next orderTemplateWindow
    // reloads the stored text anyway.
    setWindowModified(false);
    event->accept();
}

} // namespace tavrel
