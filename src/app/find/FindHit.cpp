/*
 * Finds the hits inside one message's text and cuts the line of text around a hit that the results
 * list shows.
 */
#include "FindHit.h"

namespace tavrel {

QList<TextRange> FindHit::hitsIn(const QString& text, FindKind kind, const TextFinder& finder)
{
    QList<TextRange> hits;
    if (text.isEmpty())
        return hits;
    // Titles and names are tested whole: one hit at most.
    if (kind == FindKind::Title || kind == FindKind::Name) {
        if (const auto hit = finder.find(text))
            hits.append(*hit);
        return hits;
    }
    return finder.findChain(text);
}

QString FindHit::snippet(int before, int after, TextRange* hit) const
{
    const auto wholeStart = [this](qsizetype at) {
        // Moves a cut point that lands on the low half of a surrogate pair back one unit, so the
        // snippet never splits a pair.
        return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
    };
    // Example: hit at 30, length 5, text 100 long, before 12 and after 40 give from 18 and to 75;
    // both ellipses are added and the hit starts at 1 + 30 - 18 = 13 in the line.
    const qsizetype from = wholeStart(qMax<qsizetype>(0, range.location - before));
    const qsizetype to = wholeStart(qMin<qsizetype>(text.size(), range.end() + after));
    QString line = text.mid(from, to - from);
    for (QChar& c : line) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    QString prefix;
    if (from > 0)
        prefix = QStringLiteral("…");
    if (hit)
        *hit = {prefix.size() + range.location - from, range.length};
    return prefix + line + (to < text.size() ? QStringLiteral("…") : QString());
}

} // namespace tavrel
