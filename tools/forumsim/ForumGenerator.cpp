/*
 * Fills the forum state with generated forums and boards driven by a seed. Each forum gets a
 * zero-padded id, a name and welcome text built from fixed word lists, and random flags for its
 * top page and board-list URL. Its boards take kinds in turn from BoardKind's prefixes and
 * listings chosen by board number. A seeded QRandomGenerator makes the output repeat for the same
 * seed and the same existing state.
 */
#include "ForumGenerator.h"

#include "BoardKind.h"

#include <QRandomGenerator>

namespace tavrel::forumsim {

namespace {

const QStringList kTopics = {
    QStringLiteral("写真"), QStringLiteral("囲碁"),   QStringLiteral("将棋"),   QStringLiteral("釣り"),
    QStringLiteral("旅行"), QStringLiteral("音楽"),   QStringLiteral("映画"),   QStringLiteral("園芸"),
    QStringLiteral("歴史"), QStringLiteral("天文"),   QStringLiteral("模型"),   QStringLiteral("山歩き"),
    QStringLiteral("俳句"), QStringLiteral("温泉"),   QStringLiteral("自転車"), QStringLiteral("ジャズ"),
    QStringLiteral("落語"), QStringLiteral("パズル"), QStringLiteral("手芸"),   QStringLiteral("野鳥"),
};
const QStringList kKinds = {QStringLiteral("フォーラム"), QStringLiteral("愛好会"), QStringLiteral("倶楽部"),
                            QStringLiteral("広場"), QStringLiteral("談話室")};
const QStringList kRooms = {QStringLiteral("雑談室"),   QStringLiteral("質問箱"),
                            QStringLiteral("作品発表"), QStringLiteral("初心者の部屋"),
                            QStringLiteral("情報交換"), QStringLiteral("お知らせ"),
                            QStringLiteral("資料室"),   QStringLiteral("オフ会の相談")};

} // namespace

ForumGenerator::Options ForumGenerator::Options::fromJson(const QJsonObject& object)
{
    Options options;
    options.count = qBound(0, object.value(QStringLiteral("count")).toInt(0), 5000);
    options.boardsPerForum = qBound(0, object.value(QStringLiteral("boardsPerForum")).toInt(6), 50);
    options.seed = quint32(object.value(QStringLiteral("seed")).toInt(1));
    options.malformedEvery = qMax(0, object.value(QStringLiteral("malformedEvery")).toInt(0));
    return options;
}

void ForumGenerator::generate(const Options& options, ForumState& state)
{
    QRandomGenerator random(options.seed);
    const QStringList prefixes = BoardKind::prefixes();
    for (int i = 1; i <= options.count; ++i) {
        Forum forum;
        // Forum ids run "gf0001", "gf0002" and so on.
        forum.id = QStringLiteral("gf%1").arg(i, 4, 10, QLatin1Char('0'));
        // An existing forum is skipped with all its boards and draws no random numbers, so the
        // forums after it get different topics and flags.
        if (state.forum(forum.id))
            continue;
        const QString topic = kTopics.at(random.bounded(int(kTopics.size())));
        forum.name = topic + kKinds.at(random.bounded(int(kKinds.size()))) + QStringLiteral("・第") +
                     QString::number(i) + QStringLiteral("分室");
        forum.welcome = topic + QStringLiteral("の話題ならなんでもどうぞ");
        // About nine forums in ten have a top page, and four in five name their board-list URL.
        forum.hasTopPage = random.bounded(10) != 0;
        forum.hasBoardListUrl = random.bounded(5) != 0;
        // With malformedEvery 3, forums 3, 6, 9 and so on get malformed list lines.
        forum.malformedListLines = options.malformedEvery > 0 && i % options.malformedEvery == 0;
        state.addForum(forum);
        for (int b = 1; b <= options.boardsPerForum; ++b) {
            BoardSettings board;
            board.id = forum.id + QStringLiteral("b%1").arg(b, 2, 10, QLatin1Char('0'));
            if (state.board(board.id))
                continue;
            board.forumId = forum.id;
            // The prefix index is (i + b) modulo the number of prefixes, so kinds cycle within a
            // forum and shift by one from forum to forum: forum 1, board 1 takes index 2.
            board.kind = *BoardKind::fromPrefix(prefixes.at((i + b) % prefixes.size()));
            // Room names repeat after eight boards.
            board.title = topic + QStringLiteral("の") + kRooms.at((b - 1) % kRooms.size());
            // Boards 7, 14, 21 and so on are listed behind "skip:", and boards 11, 22, 33 and 44
            // as "del:". With at most 50 boards no number is a multiple of both 7 and 11.
            if (b % 7 == 0)
                board.listing = BoardSettings::Listing::Skip;
            else if (b % 11 == 0)
                board.listing = BoardSettings::Listing::Deleted;
            state.addBoard(board);
        }
    }
}

} // namespace tavrel::forumsim
