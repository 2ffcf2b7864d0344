#pragma once

// Edits of an editor's body that each make one undo step: inserting text in place of the
// selection, putting tags around it, aligning the selected paragraphs, and the signature
// pull-down shared by both message editors.

#include "app/compose/SignatureList.h"
#include "app/compose/TagInsertion.h"

#include <QList>
#include <QString>

class QComboBox;
class QPlainTextEdit;

namespace tavrel {

namespace editorText {

// Replaces the selection (or inserts at the insertion point).
void insertReplacingSelection(QPlainTextEdit* body, const QString& text);
// Puts the tag around the selection and places the insertion point where the tag wants it.
void insertTag(QPlainTextEdit* body, TagKind kind);
// Aligns the paragraphs the selection touches (the paragraph of the insertion point when
// nothing is selected) to `width` bytes. False when nothing changed.
bool alignParagraphs(QPlainTextEdit* body, int width);

// Fills a signature pull-down: the title item, then one item per signature.
void fillSyomeiPullDown(QComboBox* pullDown, const QList<Signature>& signatures);
// Fills a placeholder menu: the title item, then the template placeholders in their order.
void fillPlaceholderPopup(QComboBox* popup);

} // namespace editorText

} // namespace tavrel
