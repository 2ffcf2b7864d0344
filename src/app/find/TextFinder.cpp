/*
 * Implements find by turning both the needle and the searched text into keys. For Literal, a key
 * is the text itself or each code point case-folded. For Plain and Anchored, each whole character,
 * a base with its following marks, is appended decomposed or folded and its marks are put in
 * canonical order. Each key also maps its positions back to text positions. A key match counts
 * only when both of its ends map to a text position, and it is then translated back. Literal,
 * case-sensitive searches skip keys and use QString's own search. findChain repeats find from one
 * unit after each hit's start while keying the text only once.
 */
#include "TextFinder.h"

#include "app/find/CharacterKeys.h"

#include <QChar>

#include <algorithm>

namespace tavrel {

namespace {

// A lone surrogate, or a high surrogate at the end of the text, is taken as a code point of its
// own with size 1.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype* size)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *size = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *size = 1;
    return c.unicode();
}

// Canonical ordering of the marks in key[from..]: each run of characters with a non-zero
// combining class is sorted by class, stably.
void reorderMarks(QString& key, qsizetype from)
{
    // The text is decoded to code points because combining classes belong to code points, not to
    // UTF-16 units.
    std::u32string codes;
    int marks = 0;
    for (qsizetype i = from; i < key.size();) {
        qsizetype size = 0;
        const char32_t code = codePointAt(key, i, &size);
        marks += QChar::combiningClass(code) != 0;
        codes += code;
        i += size;
    }
    // With fewer than two marks there is nothing to reorder, and the key is left as it is.
    if (marks < 2)
        return;
    for (size_t i = 0; i < codes.size();) {
        if (QChar::combiningClass(codes[i]) == 0) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < codes.size() && QChar::combiningClass(codes[end]) != 0)
            ++end;
        // The sort is stable, so marks of equal class keep their order. "a" + U+0301 (class 230) +
        // U+0323 (class 220) becomes "a" U+0323 U+0301.
        std::stable_sort(
            codes.begin() + qsizetype(i), codes.begin() + qsizetype(end),
            [](char32_t a, char32_t b) { return QChar::combiningClass(a) < QChar::combiningClass(b); });
        i = end;
    }
    key.truncate(from);
    key += QString::fromUcs4(codes.data(), qsizetype(codes.size()));
}

} // namespace

TextFinder::TextFinder(QStringView needle, FindOptions options)
    : m_needle(needle.toString())
    , m_options(options)
    , m_needleKey(keyed(needle).key)
{}

TextFinder::Keyed TextFinder::keyed(QStringView text) const
{
    Keyed out;
    out.key.reserve(text.size());
    out.origin.reserve(size_t(text.size()) + 1);
    const auto mark = [&out](qsizetype keyPosition, qsizetype origin) {
        // Resizing fills the skipped key positions with -1, so places inside a character's
        // expansion are never boundaries.
        out.origin.resize(size_t(keyPosition) + 1, -1);
        out.origin[size_t(keyPosition)] = origin;
    };

    // Literal: every code point is a boundary, folded on its own when case is ignored.
    if (!canonical()) {
        for (qsizetype i = 0; i < text.size();) {
            mark(out.key.size(), i);
            qsizetype size = 0;
            const char32_t code = codePointAt(text, i, &size);
            if (m_options.ignoreCase) {
                const char32_t folded = QChar::toCaseFolded(code);
                out.key += QString::fromUcs4(&folded, 1);
            } else {
                out.key += text.sliced(i, size);
            }
            i += size;
        }
        // The end of the key maps to the end of the text, so a hit may end there.
        mark(out.key.size(), text.size());
        return out;
    }

    // Whole characters: a base character with the combining marks that follow it.
    const CharacterKeys::Form form =
        m_options.ignoreCase ? CharacterKeys::Form::Folded : CharacterKeys::Form::Decomposed;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype keyStart = out.key.size();
        // Only the start of a whole character is marked, so a hit cannot end between a base and
        // its marks. For "e" + U+0301 the origin is [0, -1, 2], and a needle "e" matching at 0 is
        // rejected because position 1 is -1.
        mark(keyStart, i);
        qsizetype size = 0;
        char32_t code = codePointAt(text, i, &size);
        bool several = false;
        for (;;) {
            CharacterKeys::append(form, code, out.key);
            i += size;
            if (i >= text.size())
                break;
            code = codePointAt(text, i, &size);
            // A class-0 code point starts the next character; the outer loop decodes it again.
            if (QChar::combiningClass(code) == 0)
                break;
            several = true;
        }
        // Reordering is needed only when marks were gathered or one code point expanded to more
        // than two units, since a single decomposition may yield several marks.
        if (several || out.key.size() - keyStart > 2)
            reorderMarks(out.key, keyStart);
    }
    mark(out.key.size(), text.size());
    return out;
}

std::optional<TextRange> TextFinder::find(QStringView text, TextRange range, bool backward) const
{
    // The range is clamped to the text and its end is kept no earlier than its start, so a range
    // that is wrong or too long still gives a valid slice.
    const qsizetype from = std::clamp<qsizetype>(range.location, 0, text.size());
    const qsizetype to = std::clamp<qsizetype>(range.end(), from, text.size());
    if (m_needleKey.isEmpty() || to <= from)
        return std::nullopt;
    const QStringView part = text.sliced(from, to - from);
    const qsizetype length = m_needleKey.size();

    if (!canonical() && !m_options.ignoreCase) {
        const qsizetype at = backward ? part.lastIndexOf(m_needle) : part.indexOf(m_needle);
        if (at < 0)
            return std::nullopt;
        return TextRange{from + at, m_needle.size()};
    }

    // Only the slice is keyed, so origins are relative to it and from is added back in hit.
    const Keyed hay = keyed(part);
    const QStringView key = hay.key;
    const auto boundary = [&hay](qsizetype at) {
        return at < qsizetype(hay.origin.size()) && hay.origin[size_t(at)] >= 0;
    };
    const auto hit = [&](qsizetype at) -> std::optional<TextRange> {
        if (!boundary(at) || !boundary(at + length))
            return std::nullopt;
        const qsizetype begin = hay.origin[size_t(at)];
        return TextRange{from + begin, hay.origin[size_t(at + length)] - begin};
    };
    if (key.size() < length)
        return std::nullopt;

    if (m_options.comparison == FindComparison::Anchored) {
        // Anchored: the single candidate starts at the key's start, or, going backward, ends at
        // its end.
        const qsizetype at = backward ? key.size() - length : 0;
        if (key.sliced(at, length) != m_needleKey)
            return std::nullopt;
        return hit(at);
    }
    if (!backward) {
        // The next search starts one unit later, so a match rejected for its boundaries does not
        // hide a later, overlapping one.
        for (qsizetype at = key.indexOf(m_needleKey); at >= 0; at = key.indexOf(m_needleKey, at + 1)) {
            if (const auto found = hit(at))
                return found;
        }
    } else {
        for (qsizetype at = key.lastIndexOf(m_needleKey); at >= 0;
             at = at > 0 ? key.lastIndexOf(m_needleKey, at - 1) : -1) {
            if (const auto found = hit(at))
                return found;
        }
    }
    return std::nullopt;
}

QList<TextRange> TextFinder::findChain(QStringView text) const
{
    QList<TextRange> hits;
    if (m_needleKey.isEmpty() || text.isEmpty())
        return hits;
    if (!canonical() && !m_options.ignoreCase) {
        // Restarting at at + 1 is the same as findChain's from = hit + 1, so overlapping hits are
        // found.
        for (qsizetype at = text.indexOf(m_needle); at >= 0; at = text.indexOf(m_needle, at + 1))
            hits.append({at, m_needle.size()});
        return hits;
    }
    const Keyed hay = keyed(text);
    const QStringView key = hay.key;
    const qsizetype length = m_needleKey.size();
    // Where each place of the text begins in the key, for the places a hit may begin.
    std::vector<qsizetype> keyAt(size_t(text.size()) + 1, -1);
    for (size_t k = 0; k < hay.origin.size(); ++k) {
        if (hay.origin[k] >= 0)
            keyAt[size_t(hay.origin[k])] = qsizetype(k);
    }
    const auto boundary = [&hay](qsizetype at) {
        return at < qsizetype(hay.origin.size()) && hay.origin[size_t(at)] >= 0;
    };
    const auto hitAt = [&](qsizetype at) -> std::optional<TextRange> {
        if (at < 0 || at + length > key.size() || !boundary(at) || !boundary(at + length) ||
            key.sliced(at, length) != m_needleKey)
            return std::nullopt;
        const qsizetype begin = hay.origin[size_t(at)];
        return TextRange{begin, hay.origin[size_t(at + length)] - begin};
    };

    qsizetype from = 0;
    while (from < text.size()) {
        std::optional<TextRange> hit;
        const qsizetype k = keyAt[size_t(from)];
        if (k < 0) {
            // The search begins inside a character: that part of the text is its own.
            hit = find(text, {from, text.size() - from});
        } else if (m_options.comparison == FindComparison::Anchored) {
            hit = hitAt(k);
        } else {
            // The scan stops at the first match whose ends are both boundaries.
            for (qsizetype at = key.indexOf(m_needleKey, k); at >= 0 && !hit;
                 at = key.indexOf(m_needleKey, at + 1))
                hit = hitAt(at);
        }
        if (!hit)
            break;
        hits.append(*hit);
        // The next search starts one unit after this hit's start. For needle "aa" in "aaa" this
        // gives {0,2} and then {1,2}, and from 2 there is no match.
        from = hit->location + 1;
    }
    return hits;
}

} // namespace tavrel
