#pragma once

// Per-character forms behind the find comparison and the search index, cached for the Basic
// Multilingual Plane:
// - decomposed: the canonical decomposition (NFD of the one character);
// - folded: the decomposition with every part case-folded and decomposed again, so that
//   characters equal but for case and composition share a form;
// - indexed: the folded form without combining marks (and without the letters that fold to
//   Greek iota, which a combining mark can also fold to). Any match of the find comparison, in
//   any of its modes, is a match of the indexed forms, which is what makes the index a safe
//   filter.

#include <QString>
#include <QStringView>

namespace tavrel {

class CharacterKeys
{
public:
    enum class Form
    {
        Decomposed,
        Folded,
        Indexed,
    };

    // The form of `code` (a Unicode code point) appended to `out`.
    static void append(Form form, char32_t code, QString& out);
    // The form of a whole text: each character's form, joined (no canonical reordering).
    static QString of(Form form, QStringView text);
    // The indexed form of a whole text.
    static QString indexed(QStringView text) { return of(Form::Indexed, text); }
};

} // namespace tavrel
