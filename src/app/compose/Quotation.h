#pragma once

// Paste as quotation: every line of a text gets the quote mark in front; line breaks stay as
// they are, and a run of empty lines is copied without marks (only the line after it is
// marked).

#include <QString>
#include <QStringView>

namespace tavrel {

// The quotation of `text`: the mark, then the text with the mark after every run of line
// breaks (carriage returns and line feeds in any mix) that more text follows.
QString inyouQuotation(QStringView text, QStringView mark);

// What pasting `clipboard` as a quotation inserts: the before-text and a line feed when the
// before-text is not empty; the quotation; when the after-text is not empty, a line feed
// (unless the quotation ends with one), the after-text and a line feed. Nothing at all for
// an empty clipboard.
QString pasteWithInyouText(QStringView clipboard, QStringView mark, QStringView before, QStringView after);

} // namespace tavrel
