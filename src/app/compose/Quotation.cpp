/*
 * Builds the paste-as-quotation text. inyouQuotation walks the text in alternating runs of line
 * breaks and of other characters, and pasteWithInyouText wraps that quotation in the before and
 * after texts.
 */
#include "Quotation.h"

namespace tavrel {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

QString inyouQuotation(QStringView text, QStringView mark)
{
    QString quotation = mark.toString();
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype j = i;
        // A run of breaks is copied whole and gets the mark only when text follows it. So "a\n\nb"
        // gives mark, "a\n\n", mark, "b", and a trailing break gets no mark.
        if (isLineBreak(text[i])) {
            while (j < text.size() && isLineBreak(text[j]))
                ++j;
            quotation += text.sliced(i, j - i);
            if (j < text.size())
                quotation += mark;
        } else {
            while (j < text.size() && !isLineBreak(text[j]))
                ++j;
            quotation += text.sliced(i, j - i);
        }
        i = j;
    }
    return quotation;
}

QString pasteWithInyouText(QStringView clipboard, QStringView mark, QStringView before, QStringView after)
{
    if (clipboard.isEmpty())
        return QString();
    QString inserted;
    if (!before.isEmpty())
        inserted += before + u'\n';
    const QString quotation = inyouQuotation(clipboard, mark);
    inserted += quotation;
    if (!after.isEmpty()) {
        // Puts the after-text on its own line without doubling a line feed the quotation already
        // ends with.
        if (!quotation.endsWith(u'\n'))
            inserted += u'\n';
        inserted += after + u'\n';
    }
    return inserted;
}

} // namespace tavrel
