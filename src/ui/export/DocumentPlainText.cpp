/*
 * Renders the HTML in a QTextDocument, takes its plain text and drops the object replacement
 * characters that stand for images; a value is always returned.
 */
#include "ui/export/DocumentPlainText.h"

#include <QTextDocument>

namespace tavrel {

std::optional<QString> documentPlainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

} // namespace tavrel
