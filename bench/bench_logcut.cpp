// The log cutting run over 300 pages of 100 boards (three pages of 20 new messages each on
// boards that hold 100 messages already), with the real tavrelsplit. The whole run is
// measured, then the cost of starting tavrelsplit on a trivial page, and the run's own
// phases: listing Tmp, storing the explanations, and the sorting pass. Our own time per page
// is the whole run less the process starts, divided by the pages.

#include "app/browse/BoardExplanation.h"
#include "app/logcut/BoardLogSorting.h"
#include "app/logcut/LogCutPages.h"
#include "app/logcut/LogCutPanel.h"
#include "app/logcut/LogCutRun.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/BoardLogFile.h"
#include "store/DataFolder.h"
#include "store/DateText.h"
#include "store/Preferences.h"
#include "store/PropertyList.h"
#include "store/ServiceConfiguration.h"
#include "text/TextEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tavrel;

// Each of the 100 boards gets three pages of 20 messages on top of 100 stored ones, so a run cuts
// 300 pages and leaves each board at message 160.
constexpr int boardCount = 100;
constexpr int pagesPerBoard = 3;
constexpr int messagesPerPage = 20;
constexpr int storedMessages = 100;
constexpr int pageCount = boardCount * pagesPerBoard;

// Every board and page carries this same title, so boards differ only by their identifier.
const QString boardTitle = QStringLiteral("＠ｎｉｆｔｙ：フォーラム：ベンチマーク：雑談会議室");

// Message n's body is a numbered line followed by three copies of one fixed line, so all messages
// are close in size and only the number varies.
QString messageText(int n)
{
    static const QString line =
        QStringLiteral("今日は会議室の皆さんにご報告があります。先日の集まりでは多くの方に参加していただき、"
                       "ありがとうございました。<br>\n");
    return QStringLiteral("発言番号 ") + QString::number(n) + QStringLiteral("<br>\n") + line + line + line;
}

// Message n is dated n × 600 seconds (ten minutes per message) after one fixed moment in
// japanTime(), so stored and new messages share one time line; message 160 falls 1600 minutes
// after that moment.
QDateTime momentOf(int n)
{
    return QDateTime(QDate(2004, 1, 1), QTime(0, 0), japanTime()).addSecs(qint64(n) * 600);
}

// Board 7 gives BENCH007; padding to three digits keeps all 100 names the same length.
QString boardId(int board)
{
    return QStringLiteral("BENCH") + QString::number(board).rightJustified(3, u'0');
}

// Serialized log of a board holding messages 1 to `messages`, each marked unread NO, with the
// header's last number and date set to the final message. This is the warehouse state before a
// cut, and messages defaults to 100.
QByteArray storedBoard(int board, int messages = storedMessages)
{
    BoardLogFile log;
    log.header() = BoardLogHeader::newFileHeader();
    log.header().setKaigishitsuName(boardTitle);
    log.header().setForumID(boardId(board));
    log.header().setNumberOfLastMes(QString::number(messages));
    log.header().setDateOfLastMes(formatDateText(momentOf(messages)));
    for (int n = 1; n <= messages; ++n) {
        MessageRecord r;
        r.setNumber(QString::number(n));
        r.setComment(QStringLiteral("0"));
        r.setTitle(QStringLiteral("会議室の報告"));
        r.setName(QStringLiteral("山田 太郎"));
        r.setDate(formatDateText(momentOf(n)));
        r.setContents(messageText(n));
        r.setDontRead(QStringLiteral("NO"));
        r.setLock(QStringLiteral("NO"));
        r.setMemo(QString());
        r.setLabel(QString());
        log.body().append(r);
    }
    return log.serialize();
}

// Page `page` (1 = the newest) of the new messages, newest first, with the explanation.
QByteArray boardPage(int page, const ServiceConfiguration& configuration)
{
    // The explanation sits between the configuration's start and end markers; the page is built as
    // Unicode text and only turned into bytes at the end.
    QString text = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=Shift_JIS\"><title>") +
                   boardTitle + QStringLiteral("</title></head>\n<body bgcolor=\"#FFFFFF\">\n<div>") +
                   configuration.toolMeiToSetsumeiBunStart() + QStringLiteral("雑談のための会議室です。") +
                   configuration.toolMeiToSetsumeiBunEnd() + QStringLiteral("</div>\n");
    // Page 1 ends at 100 + 3 × 20 = 160 and lists 160 down to 141, while page 3 ends at 100 + 1 ×
    // 20 = 120 and lists 120 down to 101. The three pages therefore cover 101 to 160 with no
    // overlap.
    const int last = storedMessages + (pagesPerBoard - page + 1) * messagesPerPage;
    for (int n = last; n > last - messagesPerPage; --n) {
        const QString number = QString::number(n);
        text += QStringLiteral("<!-- BEGIN -->\n<table width=\"100%\">\n<tr><td><!-- NO B -->") + number +
                QStringLiteral(
                    "<!-- NO E --> <!-- PNO=0 --></td>\n<td><!-- TI B -->会議室の報告<!-- TI E "
                    "--></td></tr>\n<tr><td><!-- NN B -->山田 太郎<!-- NN E --></td>\n<td><!-- DAT B -->") +
                momentOf(n).toString(QStringLiteral("yyyy/MM/dd HH:mm")) +
                QStringLiteral("<!-- DAT E --></td></tr>\n<tr><td colspan=\"2\">") + messageText(n) +
                QStringLiteral("<!-- CON E --></td></tr>\n</table>\n<!-- END -->\n");
    }
    text += QStringLiteral("</body></html>\n");
    return encoding::encodeCp932Lossy(text);
}

// Answers every alert with the default and counts it; BM_WholeRun treats any nonzero count as a
// failed run.
class NullAlerts : public AlertPanel
{
public:
    AlertAnswer runAlert(const AlertRequest&) override
    {
        ++count;
        return AlertAnswer::Default;
    }
    void beep() override {}
    int count = 0;
};

// Drops every log line, so writing the log adds nothing to the timing.
class NullLog : public SystemLog
{
protected:
    void writeLine(const QString&) override {}
};

// Panel whose calls all do nothing, letting the run report progress without a window.
class NullPanel : public LogCutPanel
{
public:
    void showLogCutPanel() override {}
    void closeLogCutPanel() override {}
    void setCuttingFileText(const QString&) override {}
    void setProgress(double) override {}
};

// tavrelsplit is looked for in the same directory as this benchmark binary; both BM_WholeRun and
// BM_SpawnTrivialCut start it from there.
QString cutterProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tavrelsplit");
}

// A data folder with the stored boards and the downloaded pages, rewritten before each run.
struct Fixture
{
    // Members are built in declaration order, so dir must stay declared before folder, which is
    // created from dir's path.
    QTemporaryDir dir;
    DataFolder folder{*DataFolder::create(dir.path())};
    ServiceConfiguration configuration;
    // boards holds each board's stored bytes, indexed by board number; pages holds the three page
    // bytes shared by every board, indexed by page number minus one.
    QList<QByteArray> boards;
    QList<QByteArray> pages;

    // All bytes are generated once here, so later resets only copy them to disk.
    Fixture()
    {
        for (int b = 0; b < boardCount; ++b)
            boards.append(storedBoard(b));
        for (int p = 1; p <= pagesPerBoard; ++p)
            pages.append(boardPage(p, configuration));
        putPages();
        resetBoards();
    }

    // The pages in Tmp (a run removes each one it has cut).
    void putPages() const
    {
        // Writes 300 files named like BENCH007.2 under Tmp, putting the same three pages for every
        // board.
        for (int b = 0; b < boardCount; ++b) {
            for (int p = 1; p <= pagesPerBoard; ++p)
                PropertyList::writeBytes(folder.tmpPath() + u'/' + boardId(b) + u'.' + QString::number(p),
                                         pages[p - 1]);
        }
    }

    // Puts every board back to its 100 stored messages, undoing what a run or an explanation store
    // wrote.
    void resetBoards() const
    {
        for (int b = 0; b < boardCount; ++b)
            PropertyList::writeBytes(folder.warehousePath() + u'/' + boardId(b), boards[b]);
    }

    // A fully cut board holds 1 + 100 + 3 × 20 = 161 records and names 160 as its last message.
    // Any other count, or an unreadable file, fails the check.
    bool checkBoards() const
    {
        for (int b = 0; b < boardCount; ++b) {
            const std::optional<BoardLogFile> log =
                BoardLogFile::read(folder.warehousePath() + u'/' + boardId(b));
            if (!log || log->body().size() != 1 + storedMessages + pagesPerBoard * messagesPerPage ||
                log->header().numberOfLastMes().toInt() != storedMessages + pagesPerBoard * messagesPerPage)
                return false;
        }
        return true;
    }
};

// A function-local static, so all benchmarks share one fixture built on first use, and the files
// one benchmark leaves in the folder are what the next one sees.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_WholeRun(benchmark::State& state)
{
    Fixture& f = fixture();
    QTemporaryDir prefsDir;
    Preferences preferences(prefsDir.filePath(QStringLiteral("preferences.plist")));
    NullAlerts alerts;
    NullLog log;
    NullPanel panel;
    // The run is wired to the fixture's folder and configuration and to throwaway preferences in
    // their own temporary directory. It also gets the silent alerts, log and panel, and both
    // callbacks are empty.
    LogCutRun run(
        {f.folder, preferences, f.configuration, alerts, log, panel, cutterProgram(), [] {}, [] {}});
    for (auto _ : state) {
        // Restoring boards and pages stays out of the timing, so only the cut itself is measured.
        state.PauseTiming();
        f.resetBoards();
        f.putPages();
        state.ResumeTiming();
        // A fresh event loop is made each pass, and its connection to logCutEnded goes away when
        // it is destroyed at the end of the pass.
        QEventLoop loop;
        QObject::connect(&run, &LogCutRun::logCutEnded, &loop, &QEventLoop::quit);
        // The run may already have ended when cutTempLog returns, so its quit would come before
        // exec; the loop therefore only waits while the run still reports running.
        run.cutTempLog();
        if (run.isRunning())
            loop.exec();
    }
    // Only the state after the last pass is checked: no alert may have been raised and every board
    // must be fully cut.
    if (alerts.count != 0 || !f.checkBoards())
        state.SkipWithError("the run did not cut every page");
    // The other benchmarks work on the pages.
    f.putPages();
    // Counting 300 pages per pass as an inverted rate reports seconds per page; for example, 3
    // passes taking 9 s give 900 pages, or 10 ms per page.
    state.counters["per_page"] = benchmark::Counter(
        double(state.iterations()) * pageCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Starting tavrelsplit on an empty page: it exits at once, writing nothing.
void BM_SpawnTrivialCut(benchmark::State& state)
{
    // The target EMPTY and page EMPTY.1 follow the board and page naming in Tmp, and the target
    // path comes first in the arguments.
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("EMPTY.1"));
    PropertyList::writeBytes(page, QByteArray());
    const QString target = dir.filePath(QStringLiteral("EMPTY"));
    for (auto _ : state) {
        QProcess process;
        // All three standard streams go to the null device, so the time covers little more than
        // starting and ending the process.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(cutterProgram(), {target, page});
        // A process still running after 10 s, or exiting nonzero, marks the benchmark as failed.
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            state.SkipWithError("tavrelsplit did not run");
    }
}

void BM_ListTmp(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // The listing must find all 300 pages and all 100 boards, which depends on the pages put
        // back at the end of BM_WholeRun.
        const LogCutPages pages = LogCutPages::fromDataFolder(f.folder);
        if (pages.pages.size() != pageCount || pages.boards.size() != boardCount)
            state.SkipWithError("wrong listing");
    }
    state.counters["per_page"] = benchmark::Counter(
        double(state.iterations()) * pageCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every page's explanation against its cut board: one insert per board, then two unchanged.
void BM_StoreExplanations(benchmark::State& state)
{
    Fixture& f = fixture();
    // Listed once, outside the loop; pages and targets are read at the same index, so target i
    // goes with page i.
    const LogCutPages pages = LogCutPages::fromDataFolder(f.folder);
    // One fixed moment serves for every store, keeping clock reads out of the loop.
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        // Boards are reset untimed each pass, so every pass repeats the same stores against
        // freshly stored boards.
        f.resetBoards();
        state.ResumeTiming();
        for (qsizetype i = 0; i < pages.pages.size(); ++i)
            BoardExplanation::storeFromPage(pages.pages[i], pages.targets[i], f.configuration, now);
    }
    state.counters["per_page"] = benchmark::Counter(
        double(state.iterations()) * pageCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The sorting pass over the 100 boards, each as tavrelsplit leaves it (new records in page
// order after the stored ones).
void BM_SortingPass(benchmark::State& state)
{
    Fixture& f = fixture();
    const LogCutPages pages = LogCutPages::fromDataFolder(f.folder);
    // Each board is rebuilt as a cut leaves it: 60 copies of its first record, marked unread YES,
    // are numbered for page p from 100 + 20p downward. So p = 1 adds 120 to 101 and p = 3 adds 160
    // to 141, leaving the new numbers out of order.
    QList<QByteArray> cut;
    for (int b = 0; b < boardCount; ++b) {
        std::optional<BoardLogFile> log = BoardLogFile::parse(f.boards[b]);
        for (int p = 1; p <= pagesPerBoard; ++p) {
            for (int i = 0; i < messagesPerPage; ++i) {
                MessageRecord r = log->body().first();
                r.setNumber(QString::number(storedMessages + p * messagesPerPage - i));
                r.setDontRead(QStringLiteral("YES"));
                log->body().append(r);
            }
        }
        cut.append(log->serialize());
    }
    const SortingDefaults defaults{true, 30};
    for (auto _ : state) {
        state.PauseTiming();
        // Sorting rewrites the files, so the cut bytes are written back untimed before each pass,
        // with board path b receiving cut board b.
        for (int b = 0; b < boardCount; ++b)
            PropertyList::writeBytes(pages.boards[b], cut[b]);
        state.ResumeTiming();
        for (const QString& board : pages.boards) {
            if (BoardLogSorting::sortFile(board, defaults) != BoardLogSorting::Outcome::Sorted)
                state.SkipWithError("sorting failed");
        }
    }
    state.counters["per_page"] = benchmark::Counter(
        double(state.iterations()) * pageCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Size in KB of one cut board; the boards differ only by an identifier of the same length, so
    // all are this size.
    state.counters["board_KB"] = double(cut.first().size()) / 1e3;
}

// The sorting of one big board after three pages were cut newest first, against the floor of
// reading and writing the same file.
QByteArray bigBoardAfterCut(int messages)
{
    std::optional<BoardLogFile> log = BoardLogFile::parse(storedBoard(0, messages));
    for (int p = 1; p <= 3; ++p) {
        for (int i = 0; i < messagesPerPage; ++i) {
            MessageRecord r = log->body().first();
            // Page p adds messages + (4 − p) × 20 counting down by one. For 10000 messages that is
            // 10060 to 10041, then 10040 to 10021, then 10020 to 10001, newest page first.
            r.setNumber(QString::number(messages + (4 - p) * messagesPerPage - i));
            r.setDontRead(QStringLiteral("YES"));
            log->body().append(r);
        }
    }
    return log->serialize();
}

void BM_SortBigBoard(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BENCH000"));
    const QByteArray bytes = bigBoardAfterCut(int(state.range(0)));
    const SortingDefaults defaults{true, 30};
    for (auto _ : state) {
        state.PauseTiming();
        // The sorted file replaces its input, so the unsorted bytes are written back untimed
        // before every pass.
        PropertyList::writeBytes(path, bytes);
        state.ResumeTiming();
        if (BoardLogSorting::sortFile(path, defaults) != BoardLogSorting::Outcome::Sorted)
            state.SkipWithError("sorting failed");
    }
    state.counters["board_MB"] = double(bytes.size()) / 1e6;
}

void BM_BigBoardFloor(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BENCH000"));
    const QByteArray bytes = bigBoardAfterCut(int(state.range(0)));
    PropertyList::writeBytes(path, bytes);
    for (auto _ : state) {
        // Reads the whole file and writes it back through PropertyList::writeBytes, the least work
        // that rewriting a file of this size costs.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        const QByteArray read = file.readAll();
        file.close();
        if (!PropertyList::writeBytes(path, read))
            state.SkipWithError("cannot write");
    }
    state.counters["board_MB"] = double(bytes.size()) / 1e6;
}

} // namespace

// Each Arg reaches its function as state.range(0), and UseRealTime measures wall time, including
// child processes and waits on files. BM_WholeRun is held to three passes because each pass cuts
// 300 pages.
BENCHMARK(BM_BigBoardFloor)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortBigBoard)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SpawnTrivialCut)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListTmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreExplanations)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortingPass)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The application object comes first, since applicationDirPath and the event loops in
    // BM_WholeRun rely on it.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows; anything left over is reported and ends the program
    // with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
