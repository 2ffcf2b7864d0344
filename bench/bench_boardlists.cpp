// Reading the service's lists as the forum list window and the board selection sheet do: a
// forum list page of 1000 forums and 1000 forum board-list files holding 20 000 boards (all
// Shift_JIS, with Japanese names), read into the forum list and the selection table's
// candidates with the boards of a 50-board patrol list ticked. Next to the floor: reading the
// same files' bytes, and reading and decoding them.

#include "app/lists/AllBoardCandidates.h"
#include "app/lists/BoardListPage.h"
#include "app/lists/ForumListReader.h"
#include "platform/SystemLog.h"
#include "store/PatrolEntry.h"
#include "store/ServiceConfiguration.h"
#include "text/TextEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tavrel;

namespace {

// 1000 forums of 20 boards each give the 20 000 candidate rows that the selection benchmark checks
// for.
constexpr int kForums = 1000;
constexpr int kBoardsPerForum = 20;

// Board lines cycle through these seven prefixes by (forum + board) mod 7, so every forum's list
// uses each prefix. Forum 7's board 3, for example, takes index 10 mod 7 = 3, which is "NS1:".
const char16_t* const kPrefixes[] = {u"OPEN:", u"SEMIOPEN:", u"CLOSE:", u"NS1:", u"NO2:", u"NF:", u"OPEN1:"};

// Drops each line the candidate reader writes, so no log output is produced during the timing.
class NullLog : public SystemLog
{
protected:
    void writeLine(const QString&) override {}
};

QString forumId(int i)
{
    // Zero-pads to four digits, so forum 7 is "f0007". The same id names a forum's block in the
    // forum list and its board-list file.
    return QStringLiteral("f%1").arg(i, 4, 10, QLatin1Char('0'));
}

void writeShiftJis(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the benchmark's files");
    // The text is encoded to CP932 lossily before it is written.
    file.write(encoding::encodeCp932Lossy(text));
}

// Every file is built once, in a temporary folder that goes when the instance is destroyed at
// exit. files holds the forum list first and then the 1000 board-list files; patrol holds the
// boards to be ticked.
struct Lists
{
    QTemporaryDir dir;
    QString forumList;
    QString boardLists;
    QStringList files;
    QList<PatrolEntry> patrol;

    Lists()
    {
        forumList = dir.filePath(QStringLiteral("forum_list.html"));
        boardLists = dir.filePath(QStringLiteral("cm_freeboardList"));
        QDir().mkpath(boardLists);
        // Each forum block between the START and END markers carries caption, url, welcome and
        // BBSINI lines.
        QString list = QStringLiteral(
            "<html><head><title>フォーラム一覧</title></head><body>\n<!--CM_FREEBOARD_START\n");
        for (int f = 0; f < kForums; ++f) {
            const QString id = forumId(f);
            list += u'[' + id + QStringLiteral("]\ncaption=写真と旅行のフォーラム 第") + QString::number(f) +
                    QStringLiteral("分室\nurl=http://forum.example.com/") + id +
                    QStringLiteral("/top.go\nwelcome=ようこそ\nBBSINI=http://forum.example.com/") + id +
                    QStringLiteral("/cm_freeboard.html\n");
            QString page =
                QStringLiteral(
                    "<html><body><h1>会議室一覧</h1>\n<!--CM_FREEBOARD_START\ncaption=写真と旅行 第") +
                QString::number(f) + QStringLiteral("分室\n");
            // There is one line per board: prefix, forum id, "b" and the board number, then a
            // name. Forum 0's board 2, for example, gives "CLOSE:f0000b2 ...".
            for (int b = 0; b < kBoardsPerForum; ++b) {
                page += QString::fromUtf16(kPrefixes[(f + b) % std::size(kPrefixes)]) + id + u'b' +
                        QString::number(b) + QStringLiteral(" 撮影旅行の情報交換と作品発表の会議室その") +
                        QString::number(b) + u'\n';
            }
            page += QStringLiteral("CM_FREEBOARD_END-->\n</body></html>\n");
            const QString path = boardLists + u'/' + id;
            writeShiftJis(path, page);
            files.append(path);
            // Forums 0, 20, …, 980 each put their board 3 on the patrol list, 50 entries in all,
            // which is the tick count the selection benchmark expects.
            if (f % 20 == 0) {
                PatrolEntry entry;
                entry.bbsID = id + QStringLiteral("b3");
                patrol.append(entry);
            }
        }
        writeShiftJis(forumList, list + QStringLiteral("CM_FREEBOARD_END-->\n</body></html>\n"));
        // The forum list is put first, so files holds all 1001 files that the floors read and
        // totalBytes sums.
        files.prepend(forumList);
    }
};

Lists& lists()
{
    // Built on first call; main calls it before any benchmark runs, so generating the files stays
    // out of every timing.
    static Lists instance;
    return instance;
}

// Sums the sizes on disk of all 1001 files; each benchmark multiplies the sum by its iteration
// count for bytes per second.
qint64 totalBytes()
{
    qint64 bytes = 0;
    for (const QString& path : lists().files)
        bytes += QFileInfo(path).size();
    return bytes;
}

void BM_ReadForumListAndBoardListsIntoSelection(benchmark::State& state)
{
    const ServiceConfiguration configuration;
    NullLog log;
    for (auto _ : state) {
        // A failed read becomes an empty text, which then fails the count check below rather than
        // stopping the run.
        const QList<ForumListEntry> forums =
            ForumListReader::makeForumListArray(BoardListPage::read(lists().forumList).value_or(QString()));
        AllBoardCandidates candidates(configuration);
        candidates.makeAllBoardDataArrayFromCm_Freeboard(lists().boardLists, log);
        const QList<int> ticked = candidates.checkAndAddFromNowTsushinSettei(lists().patrol);
        // All three counts must match what was generated: 1000 forums, 20 000 candidate rows and
        // one tick per patrol entry.
        if (forums.size() != kForums || candidates.rows().size() != kForums * kBoardsPerForum ||
            ticked.size() != lists().patrol.size())
            state.SkipWithError("wrong counts");
        benchmark::DoNotOptimize(candidates.rows().data());
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void BM_FloorReadBytes(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString& path : lists().files) {
            QFile file(path);
            // A file that cannot be opened adds nothing to the byte count.
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

void BM_ReadAndDecodeBytes(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 characters = 0;
        for (const QString& path : lists().files)
            characters += BoardListPage::read(path).value_or(QString()).size();
        benchmark::DoNotOptimize(characters);
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

BENCHMARK(BM_ReadForumListAndBoardListsIntoSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorReadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndDecodeBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Generates the files here, before the first timed benchmark.
    lists();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
