#pragma once

// The exact search that every answer of the search index is held against: each board log file
// of the board tree read whole, its messages in both list orders with their shown texts, and
// searched as the find loops search them.

#include "app/browse/BoardTreeModel.h"
#include "app/browse/BrowserRoles.h"
#include "app/browse/MessageDisplay.h"
#include "app/browse/MessageOrder.h"
#include "app/find/FindKind.h"
#include "app/find/SearchIndex.h"
#include "app/find/TextFinder.h"
#include "store/BoardLogFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

namespace tavrel::test {

// A hit as both sides report it.
struct ExactHit
{
    QString board;
    QString number;
    TextRange range;
    friend bool operator==(const ExactHit&, const ExactHit&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const ExactHit& hit)
{
    return os << hit.board.toStdString() << ':' << hit.number.toStdString() << '@' << hit.range.location
              << '+' << hit.range.length;
}

// A board of the tree as read from its file: records in both list orders, with the shown text
// of each.
struct ExactBoard
{
    int row = -1;
    QString id;
    QList<MessageRecord> records[2]; // number order, tree order
    QStringList shown[2];
};

inline QList<ExactBoard> readExactBoards(const BoardTreeModel& tree, const MessageDisplayOptions& options)
{
    QList<ExactBoard> boards;
    for (int row = 0; row < tree.flatRowCount(); ++row) {
        const KaigishitsuItem* board = tree.boardAtRow(row);
        if (!board)
            continue;
        std::optional<BoardLogFile> file = BoardLogFile::read(board->fullPath());
        if (!file)
            continue;
        ExactBoard data;
        data.row = row;
        data.id = board->kaigishitsuID();
        data.records[0] = data.records[1] = file->body();
        MessageOrder::sortTitleArrayBangouJun(data.records[0]);
        MessageOrder::sortTitleArrayTreeJun(data.records[1]);
        for (int o = 0; o < 2; ++o) {
            for (const MessageRecord& record : data.records[o])
                data.shown[o].append(MessageDisplayBuilder::shownText(record, &file->header(), options));
        }
        boards.append(data);
    }
    return boards;
}

inline QString exactTextOf(const ExactBoard& board, int order, int i, FindKind kind)
{
    return kind == FindKind::Message ? board.shown[order][i] : storedFindText(board.records[order][i], kind);
}

// Every hit of every board in list order, each message searched as the find loops do.
inline QList<ExactHit> exactHits(const QList<ExactBoard>& boards, TitleOrder order, FindKind kind,
                                 const TextFinder& finder)
{
    const int o = order == TitleOrder::Tree ? 1 : 0;
    QList<ExactHit> hits;
    for (const ExactBoard& board : boards) {
        for (int i = 0; i < board.records[o].size(); ++i) {
            const QString text = exactTextOf(board, o, i, kind);
            const QString& number = board.records[o][i].number();
            if (kind == FindKind::Title || kind == FindKind::Name) {
                if (const auto hit = finder.find(text))
                    hits.append({board.id, number, *hit});
                continue;
            }
            for (qsizetype from = 0; from < text.size();) {
                const auto hit = finder.find(text, {from, text.size() - from});
                if (!hit)
                    break;
                hits.append({board.id, number, *hit});
                from = hit->location + 1;
            }
        }
    }
    return hits;
}

// The board row a search over all boards goes to next, found by searching every board.
inline std::optional<int> exactNextBoard(const QList<ExactBoard>& boards, int row, bool backward,
                                         FindKind kind, const TextFinder& finder)
{
    const bool textBackward = backward && (kind == FindKind::Message || kind == FindKind::Memo);
    std::optional<int> found;
    for (const ExactBoard& board : boards) {
        if (backward ? board.row >= row : board.row <= row)
            continue;
        bool hit = false;
        for (int i = 0; i < board.records[0].size() && !hit; ++i) {
            const QString text = exactTextOf(board, 0, i, kind);
            hit = !text.isEmpty() && finder.find(text, {0, text.size()}, textBackward);
        }
        if (hit && (!found || backward))
            found = board.row;
    }
    return found;
}

// The list of all hits as the index answers it.
inline QList<ExactHit> indexedHits(SearchIndex& index, const BoardTreeModel& tree, TitleOrder order,
                                   FindKind kind, const TextFinder& finder)
{
    QList<ExactHit> hits;
    for (const FindHit& hit : index.allHits(tree, order, kind, finder))
        hits.append({tree.boardAtRow(hit.boardRow)->kaigishitsuID(), hit.number, hit.range});
    return hits;
}

} // namespace tavrel::test
