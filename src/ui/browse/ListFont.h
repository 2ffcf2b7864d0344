#pragma once

// The font of the board tree, the message list and the message text: one family that holds
// Japanese as well as Latin letters and digits, so a number is drawn alike in every row
// (with a Latin-only font, Qt takes the digits next to Japanese text from the fallback font
// and the others from the Latin one), and a row height measured on mixed text, so rows of
// Japanese text are not cut to the height of a Latin line.

#include <QFont>

class QStyleOptionViewItem;

namespace tavrel {

class ListFont
{
public:
    // `base` in a family that has Japanese glyphs: its own when it has, otherwise the first
    // installed of the usual Japanese desktop families, otherwise any family with Japanese.
    static QFont withJapanese(const QFont& base);
    // The height of a line of mixed Latin, kana and kanji text in `font`, fallback fonts
    // included, in pixels.
    static int lineHeight(const QFont& font);
};

} // namespace tavrel
