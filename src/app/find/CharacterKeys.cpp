/*
 * Computes per-character decomposed, folded and indexed forms with Qt's Unicode tables and caches
 * each form over the whole Basic Multilingual Plane. computeForm is the slow path; each FormTable
 * runs it over all 65536 code units once, storing one-unit results in a flat array and longer or
 * empty results in a hash behind a sentinel. append and of look characters up in those tables and
 * fall back to computeForm for code points above the BMP, which in text arrive as surrogate pairs.
 */
#include "CharacterKeys.h"

#include <QHash>

#include <array>
#include <vector>

namespace tavrel {

namespace {

constexpr char32_t kIota = 0x03b9;

QString decompose(char32_t code)
{
    return QString::fromUcs4(&code, 1).normalized(QString::NormalizationForm_D);
}

// Folds, decomposes, then folds and decomposes each resulting part again, so a part produced by
// one step is also normalised by the other.
QString fold(char32_t code)
{
    const char32_t folded = QChar::toCaseFolded(code);
    QString out;
    for (char32_t part : decompose(folded).toUcs4())
        out += decompose(QChar::toCaseFolded(part));
    return out;
}

QString indexedFromFolded(const QString& folded)
{
    QString out;
    for (char32_t part : folded.toUcs4()) {
        // Keeps only characters of combining class 0 other than iota; folded "e" followed by
        // U+0301 keeps just "e".
        if (QChar::combiningClass(part) == 0 && part != kIota)
            out += QString::fromUcs4(&part, 1);
    }
    return out;
}

QString computeForm(CharacterKeys::Form form, char32_t code)
{
    // Most characters need no work at all: no decomposition, no case.
    if (QChar::decompositionTag(code) != QChar::Canonical) {
        if (form == CharacterKeys::Form::Decomposed)
            return QString::fromUcs4(&code, 1);
        if (QChar::toCaseFolded(code) == code) {
            if (form == CharacterKeys::Form::Folded || (QChar::combiningClass(code) == 0 && code != kIota))
                return QString::fromUcs4(&code, 1);
            return QString();
        }
    }
    switch (form) {
    case CharacterKeys::Form::Decomposed:
        return decompose(code);
    // Decomposes first and folds each part, so a precomposed capital with an accent becomes the
    // small base letter followed by the mark.
    case CharacterKeys::Form::Folded: {
        QString out;
        for (char32_t part : decompose(code).toUcs4())
            out += fold(part);
        return out;
    }
    case CharacterKeys::Form::Indexed:
        return indexedFromFolded(computeForm(CharacterKeys::Form::Folded, code));
    }
    return {};
}

// One form over the BMP: a character whose form is one code unit keeps it in `single`;
// longer or empty forms live in `multi`, marked by a sentinel that is no character.
struct FormTable
{
    // A one-unit form that equals the sentinel is also stored in multi, so the sentinel in single
    // always means the lookup must go to multi.
    static constexpr char16_t kMulti = 0xffff;
    // One entry per BMP code unit, indexed directly by the unit's value.
    std::vector<char16_t> single = std::vector<char16_t>(0x10000);
    QHash<char16_t, QString> multi;

    explicit FormTable(CharacterKeys::Form form)
    {
        for (char32_t code = 0; code < 0x10000; ++code) {
            // Surrogate halves are not formed here; of() joins valid pairs before looking up, so
            // only unpaired halves reach this table and come out unchanged.
            if (code >= 0xd800 && code < 0xe000) {
                single[code] = char16_t(code); // halves of pairs pass through
                continue;
            }
            const QString formed = computeForm(form, code);
            if (formed.size() == 1 && formed[0].unicode() != kMulti) {
                single[code] = formed[0].unicode();
            } else {
                single[code] = kMulti;
                // Empty forms also land here, so a character with no indexed form appends nothing.
                multi.insert(char16_t(code), formed);
            }
        }
    }
};

const FormTable& table(CharacterKeys::Form form)
{
    // Built once, on first use, by whichever thread gets there first.
    static const std::array<FormTable, 3> tables{FormTable(CharacterKeys::Form::Decomposed),
                                                 FormTable(CharacterKeys::Form::Folded),
                                                 FormTable(CharacterKeys::Form::Indexed)};
    return tables[size_t(form)];
}

} // namespace

void CharacterKeys::append(Form form, char32_t code, QString& out)
{
    // Code points above the BMP are never cached and are computed on every call.
    if (code < 0x10000) {
        const FormTable& forms = table(form);
        const char16_t single = forms.single[code];
        if (single != FormTable::kMulti)
            out += QChar(single);
        else
            out += forms.multi.value(char16_t(code));
        return;
    }
    out += computeForm(form, code);
}

QString CharacterKeys::of(Form form, QStringView text)
{
    QString out;
    out.reserve(text.size());
    const FormTable& forms = table(form);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is joined into one code point and formed without the cache; a high half
        // with no low half after it falls through to the table.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += computeForm(form, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
            continue;
        }
        const char16_t single = forms.single[c.unicode()];
        if (single != FormTable::kMulti)
            out += QChar(single);
        else
            out += forms.multi.value(c.unicode());
    }
    return out;
}

} // namespace tavrel
