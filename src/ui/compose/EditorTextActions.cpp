/*
 * Each body edit wraps its insertText in beginEditBlock and endEditBlock so undo takes it back in
 * one step. Each then hands the cursor back to the editor. Tags and alignment work on the
 * selection turned into line-feed text, and the new text comes from tagInsertion and ketaSoroe.
 */
#include "ui/compose/EditorTextActions.h"

#include "app/compose/KetaSoroe.h"
#include "app/compose/MessageTemplateExpander.h"
#include "uitexts/UiTexts.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tavrel::editorText {

namespace {

// The selected text with line breaks as line feeds (the document keeps paragraph separators).
QString selectedPlainText(const QTextCursor& cursor)
{
    QString text = cursor.selectedText();
    // selectedText() puts U+2029 between blocks, so tagInsertion and ketaSoroe would otherwise
    // never see a line feed.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

void insertReplacingSelection(QPlainTextEdit* body, const QString& text)
{
    QTextCursor cursor = body->textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    body->setTextCursor(cursor);
}

void insertTag(QPlainTextEdit* body, TagKind kind)
{
    QTextCursor cursor = body->textCursor();
    // Captured before the insert moves the cursor; the tag's caret offset counts from here. For
    // example, start 10 and caret 3 put the cursor at 13. Without a caret the cursor stays after
    // the inserted text.
    const int start = cursor.selectionStart();
    const TagInsertion insertion = tagInsertion(kind, selectedPlainText(cursor));
    cursor.beginEditBlock();
    cursor.insertText(insertion.text);
    cursor.endEditBlock();
    if (insertion.caret)
        cursor.setPosition(start + int(*insertion.caret));
    body->setTextCursor(cursor);
}

bool alignParagraphs(QPlainTextEdit* body, int width)
{
    // A width of zero or less is refused and leaves the text unchanged.
    if (width <= 0)
        return false;
    QTextDocument* document = body->document();
    QTextCursor cursor = body->textCursor();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    // To the end of the last paragraph, its line break included (the document's final
    // paragraph has none).
    const int end = std::min(last.position() + last.length(), document->characterCount() - 1);
    cursor.setPosition(first.position());
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QString paragraphs = selectedPlainText(cursor);
    const QString aligned = ketaSoroe(paragraphs, width);
    // An unchanged result makes no edit, so no empty undo step is pushed.
    if (aligned == paragraphs)
        return false;
    cursor.beginEditBlock();
    cursor.insertText(aligned);
    cursor.endEditBlock();
    body->setTextCursor(cursor);
    return true;
}

void fillSyomeiPullDown(QComboBox* pullDown, const QList<Signature>& signatures)
{
    // Item 0 is the title, so signature i sits at index i + 1. The index is reset to 0 so the
    // title shows.
    pullDown->clear();
    pullDown->addItem(uiText(u"EditMessageSyomeiMenuTitle"));
    for (const Signature& signature : signatures)
        pullDown->addItem(signature.description);
    pullDown->setCurrentIndex(0);
}

void fillPlaceholderPopup(QComboBox* popup)
{
    popup->clear();
    popup->addItem(uiText(u"TemplateItemPopupTitle"));
    // Starting at 1 makes each placeholder's item index equal its number.
    for (int item = 1; item <= MessageTemplateExpander::placeholderCount; ++item)
        popup->addItem(MessageTemplateExpander::placeholderMenuItem(item));
    popup->setCurrentIndex(0);
}

} // namespace tavrel::editorText
