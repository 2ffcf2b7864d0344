/*
 * Cuts board-list pages into blocks between start and end markers, matched without regard to case,
 * and cuts blocks into lines.
 */
#include "app/lists/BoardListBlock.h"

#include "text/TextScanner.h"

namespace tavrel {

namespace {

// The next complete block from `from`; `end` takes the position after its end marker.
std::optional<QStringView> nextBlock(QStringView page, qsizetype from, qsizetype* end)
{
    const qsizetype start = page.indexOf(BoardListBlock::kStart, from, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    const qsizetype inner = start + BoardListBlock::kStart.size();
    const qsizetype stop = page.indexOf(BoardListBlock::kEnd, inner, Qt::CaseInsensitive);
    // A start marker with no end marker after it is no block, so all() stops there and a trailing
    // incomplete block is dropped.
    if (stop < 0)
        return std::nullopt;
    *end = stop + BoardListBlock::kEnd.size();
    return page.sliced(inner, stop - inner);
}

} // namespace

std::optional<QStringView> BoardListBlock::first(QStringView page)
{
    qsizetype end = 0;
    return nextBlock(page, 0, &end);
}

QList<QStringView> BoardListBlock::all(QStringView page)
{
    QList<QStringView> blocks;
    qsizetype from = 0;
    // from moves past each end marker, so the blocks never overlap.
    while (const auto block = nextBlock(page, from, &from))
        blocks.append(*block);
    return blocks;
}

QList<QStringView> BoardListBlock::lines(QStringView block)
{
    QList<QStringView> result;
    TextScanner scanner(block);
    // Lines are split at CR or LF characters.
    while (const auto line = scanner.scanUpToAnyOf(u"\r\n"))
        result.append(*line);
    return result;
}

} // namespace tavrel
