#pragma once

// The find comparison: a substring search with the find panel's options.
// - Plain (item 0): canonically equivalent sequences are equal ("が" finds "か゛" written as
//   two characters and the other way round); a hit begins and ends on whole characters with
//   their combining marks.
// - Anchored (item 1): the same, and the hit must begin at the start of the searched range
//   or, searching backward, end at its end.
// - Literal (item 2): character by character.
// Ignoring case folds both sides character by character. Searching forward finds the hit
// that begins first; backward the one that begins last.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tavrel {

enum class FindComparison
{
    Plain = 0,
    Anchored = 1,
    Literal = 2,
};

struct FindOptions
{
    bool ignoreCase = false;
    FindComparison comparison = FindComparison::Plain;

    friend bool operator==(const FindOptions&, const FindOptions&) = default;
};

// A range of UTF-16 code units.
struct TextRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

class TextFinder
{
public:
    TextFinder(QStringView needle, FindOptions options);

    const QString& needle() const { return m_needle; }
    const FindOptions& options() const { return m_options; }

    // The hit inside `range` of `text` (clamped to the text); nothing without one or when
    // the needle or the range is empty.
    std::optional<TextRange> find(QStringView text, TextRange range, bool backward = false) const;
    std::optional<TextRange> find(QStringView text, bool backward = false) const
    {
        return find(text, {0, text.size()}, backward);
    }

    // Every hit that find next reaches in `text` from its start: each search begins one
    // character after the start of the hit before (so hits may overlap). The same as calling
    // find() again and again, with the text put in the comparison's form once.
    QList<TextRange> findChain(QStringView text) const;

private:
    // A text in the comparison's form, with the position in the original text of every
    // place a hit may begin or end (-1 elsewhere).
    struct Keyed
    {
        QString key;
        std::vector<qsizetype> origin;
    };
    Keyed keyed(QStringView text) const;
    bool canonical() const { return m_options.comparison != FindComparison::Literal; }

    QString m_needle;
    FindOptions m_options;
    QString m_needleKey;
};

} // namespace tavrel
