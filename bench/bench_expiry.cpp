// Expiry deletion over a Warehouse of 500 board log files (100 000 messages, about 200 MB),
// where 10 % of the messages (read, older than the boards' 30 days) expire, so every board
// is rewritten; next to the floor: reading every changed file's bytes and writing them back
// atomically once. A third pass over the same boards after the run finds nothing to delete
// and writes nothing.
//
// The files are generated once per run in a temporary folder and put back from a pristine
// copy (outside the timing) before every timed pass.

#include "app/maintenance/ExpiryDeletion.h"
#include "store/BoardLogFile.h"
#include "store/DateText.h"
#include "store/PropertyList.h"
#include "support/BoardCopies.h"
#include "support/MessageTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace tavrel;

using tavrel::bench::readBytes;

namespace {

constexpr int kBoards = 500;
constexpr int kMessagesPerBoard = 200;
const QDateTime kNow(QDate(2004, 9, 1), QTime(12, 0), japanTime());

// Messages 1-20 of each board are read and 40 days old: they expire. The rest are 10 days
// old, a third of them unread.
BoardLogFile makeBoard(int index, const QStringList& pool)
{
    const QString id = QStringLiteral("board%1").arg(index, 3, 10, QLatin1Char('0'));
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    file.header().setForumID(id);
    file.header().setKaigishitsuName(QStringLiteral("ニフティ：会議室：フォーラム：") + id);
    file.header().setForumName(QStringLiteral("フォーラム"));
    file.header().setBoardName(id);
    file.header().setNumberOfLastMes(QString::number(kMessagesPerBoard));
    file.header().setDeleteFlag(QStringLiteral("YES"));
    file.header().setDeleteDay(QStringLiteral("30"));
    int unread = 0;
    for (int n = 1; n <= kMessagesPerBoard; ++n) {
        const bool expiring = n <= kMessagesPerBoard / 10;
        MessageRecord record =
            bench::sampleMessage(n, n > 3 ? n - 3 : 0, kNow.addDays(expiring ? -40 : -10).addSecs(n),
                                 pool.at((index * kMessagesPerBoard + n) % pool.size()));
        record.setCommentURL(QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=") + id +
                             QStringLiteral("&wr_type=M&wr_psq=") + QString::number(n));
        const bool isUnread = !expiring && n % 3 == 0;
        unread += isUnread;
        record.setDontRead(isUnread ? QStringLiteral("YES") : QStringLiteral("NO"));
        file.body().append(std::move(record));
    }
    file.header().setMidokuSu(QString::number(unread));
    return file;
}

struct Folder
{
    QTemporaryDir root;
    QString warehouse;
    QString pristine;
    QStringList names;
    qint64 bytes = 0;
};

Folder& folder()
{
    static Folder f;
    if (!f.names.isEmpty())
        return f;
    f.warehouse = f.root.filePath(QStringLiteral("Warehouse"));
    f.pristine = f.root.filePath(QStringLiteral("pristine"));
    QDir().mkpath(f.warehouse);
    QDir().mkpath(f.pristine);
    std::mt19937 random(19);
    QStringList pool;
    // About 1.2 KB of UTF-8 markup each (a record of about 2 KB with its other fields).
    for (int i = 0; i < 97; ++i)
        pool.append(bench::phraseText(random, bench::messageHead(QStringLiteral("本文")), 1200));
    for (int i = 0; i < kBoards; ++i) {
        const BoardLogFile board = makeBoard(i, pool);
        const QString name = board.header().forumID();
        if (!board.write(f.pristine + u'/' + name))
            qFatal("cannot write the benchmark boards");
        f.names.append(name);
        f.bytes += QFile(f.pristine + u'/' + name).size();
    }
    return f;
}

void restoreBoards(const Folder& f)
{
    bench::restoreBoards(f.pristine, f.names, f.warehouse);
}

void setCounters(benchmark::State& state, const Folder& f)
{
    bench::setBoardCounters(state, f.names, f.bytes, kMessagesPerBoard);
}

// The floor: every changed file's bytes read, then written back atomically, one file after
// the other.
void BM_FloorReadAndWriteOnce(benchmark::State& state)
{
    Folder& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        restoreBoards(f);
        state.ResumeTiming();
        for (const QString& name : f.names) {
            const QString path = f.warehouse + u'/' + name;
            if (!PropertyList::writeBytes(path, readBytes(path)))
                state.SkipWithError("cannot write");
        }
    }
    setCounters(state, f);
}

// The run as the sheet starts it (without the thread around it): 20 000 messages go.
void BM_ExpiryTenPercent(benchmark::State& state)
{
    Folder& f = folder();
    const ExpiryDeletion deletion(kNow, QStringLiteral("："));
    for (auto _ : state) {
        state.PauseTiming();
        restoreBoards(f);
        state.ResumeTiming();
        const ExpiryDeletion::RunCounts counts = deletion.runOverWarehouse(f.warehouse);
        if (counts.written != kBoards || counts.removedRecords != kBoards * kMessagesPerBoard / 10)
            state.SkipWithError("the run did not delete what it should");
    }
    setCounters(state, f);
}

// A second run over the boards the first one left: nothing to delete, nothing written.
void BM_ExpiryNothingLeftToDelete(benchmark::State& state)
{
    Folder& f = folder();
    const ExpiryDeletion deletion(kNow, QStringLiteral("："));
    restoreBoards(f);
    deletion.runOverWarehouse(f.warehouse);
    for (auto _ : state) {
        const ExpiryDeletion::RunCounts counts = deletion.runOverWarehouse(f.warehouse);
        if (counts.written != 0 || counts.unchanged != kBoards)
            state.SkipWithError("the second run wrote something");
    }
    setCounters(state, f);
}

} // namespace

BENCHMARK(BM_FloorReadAndWriteOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExpiryTenPercent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExpiryNothingLeftToDelete)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
