/*
 * Lists the ranges where a finder matches a text, giving one whole-text test for titles and names
 * and a scan for repeated hits otherwise.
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
    qsizetype from = 0;
    while (from < text.size()) {
        const std::optional<TextRange> hit = finder.find(text, {from, text.size() - from});
        if (!hit)
            break;
        hits.append(*hit);
        // Resuming one past the hit's start, not its end, lets hits overlap and still guarantees
        // progress.
        from = hit->location + 1;
    }
    return hits;
}

} // namespace tavrel
