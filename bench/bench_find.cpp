// Finding across every board of a large store: 500 board log files holding 100 000 messages
// in all, in the service's markup with Japanese text (generated once per run). Each figure is
// measured next to its floor in the same run:
// 1. building the search index from nothing, against reading every board log file once;
// 2. "find next" over all boards for a string found nowhere (warm index), against reading
//    every board without an index; also for a two-character string (a scan of the stored
//    texts);
// 3. the list of all hits of a common word, against the same list made without an index;
// 4. indexing again after a patrol changed 20 boards, against reading those 20 files.
// TAVREL_BENCH_FIND_BOARDS and TAVREL_BENCH_FIND_MESSAGES make the store smaller.

#include "app/browse/BoardBrowser.h"
#include "app/browse/BoardTreeBuilder.h"
#include "app/browse/BoardTreeModel.h"
#include "app/browse/MessageListModel.h"
#include "app/find/CharacterKeys.h"
#include "app/find/FindViews.h"
#include "app/find/MyFindController.h"
#include "app/find/SearchIndex.h"
#include "app/find/SearchIndexStore.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "platform/Trash.h"
#include "store/BoardLogFile.h"
#include "store/DateText.h"
#include "store/Preferences.h"
#include "uitexts/UiTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace tavrel;
using namespace Qt::StringLiterals;

// The store's board count is 500 unless TAVREL_BENCH_FIND_BOARDS is set; a value that is not a
// number reads as 0.
int boardCount()
{
    return qEnvironmentVariableIsSet("TAVREL_BENCH_FIND_BOARDS")
               ? qEnvironmentVariableIntValue("TAVREL_BENCH_FIND_BOARDS")
               : 500;
}

// The total number of messages in the store is 100 000 unless TAVREL_BENCH_FIND_MESSAGES overrides
// it; store() divides it among the boards.
int messageCount()
{
    return qEnvironmentVariableIsSet("TAVREL_BENCH_FIND_MESSAGES")
               ? qEnvironmentVariableIntValue("TAVREL_BENCH_FIND_MESSAGES")
               : 100000;
}

// Message lines are drawn from these sentences. Many of them contain "ました", which makes it the
// common word of the all-hits benchmark. They also mix full-width letters, half-width katakana and
// entity-escaped markup.
const QStringList kSentences = {
    u"今朝も窓辺で丸くなっていました。"_s,
    u"段ボール箱を置くとすぐに入ってしまいます。"_s,
    u"動物病院で健康診断を受けてきました。"_s,
    u"夜中に運動会が始まるので困っています。"_s,
    u"始発に乗って終点まで行ってきました。"_s,
    u"車窓から見える田園風景が最高でした。"_s,
    u"来月のダイヤ改正で本数が減るそうです。"_s,
    u"再起動したら直りました。"_s,
    u"設定ファイルを書き換える必要があるようです。"_s,
    u"ＰｏｗｅｒＢｏｏｋ　Ｇ４の調子が悪く、メモリを増設しました。"_s,
    u"Mac OS X 10.3 で試したところ、うまく動きました。"_s,
    u"出汁は昆布と鰹節で取りました。"_s,
    u"火加減が難しくて少し焦がしてしまいました。"_s,
    u"いつも楽しく読ませていただいています。"_s,
    u"図書館で借りた本がとても面白かったです。"_s,
    u"ｶﾀｶﾅも少し混ざります。"_s,
    u"&amp; 記号や &lt;タグ&gt; の話も出ます。"_s,
    u"皆さんのお宅ではどうされていますか？"_s,
    u"よろしくお願いいたします。"_s,
};
const QStringList kTitles = {u"うちの猫が箱に入りました"_s, u"ローカル線の旅"_s, u"メモリ増設について"_s,
                             u"今日の晩ごはん"_s,           u"週末の予定"_s,     u"おすすめの本"_s};
// One name carries an &nbsp; entity in its stored form.
const QStringList kNames = {u"山田 太郎"_s, u"鈴木&nbsp;花子"_s, u"佐藤"_s, u"たぬき"_s, u"ななし"_s};

// Each pick uses exactly one draw, so the order of calls fixes every later choice. The list must
// not be empty, since its size is the divisor.
template<typename T>
const T& pick(std::mt19937& random, const QList<T>& list)
{
    return list[qsizetype(random() % quint32(list.size()))];
}

// One message block as the log cutter stores it (the table markup taken out).
QString contents(std::mt19937& random, int number, int comment, const QString& title, const QString& name,
                 const QDateTime& date)
{
    // B/E marker comments (NO, TI, NN, DAT, CON) bracket each field, PNO holds the comment number,
    // and the bracketed id takes one draw in 10000..99999.
    QString text = u"\n<b><!-- NO B -->"_s + QString::number(number) + u"<!-- NO E --></b><!-- PNO="_s +
                   QString::number(comment) + u" -->\n<b><!-- TI B -->"_s + title +
                   u"<!-- TI E --></b>\n\n\n"_s + u"<!-- NN B -->"_s + name +
                   u"<!-- NN E --> <span class=\"id\">[TAV"_s + QString::number(10000 + random() % 90000) +
                   u"]</span><!-- DAT B -->"_s + date.toString(u"yyyy/MM/dd HH:mm"_s) +
                   u"<!-- DAT E -->\n\n<!-- CON B -->\n"_s;
    // Only a comment gets the quoted reference line; a comment on message 12, for example, begins
    // its body with "&gt;&gt;12".
    if (comment)
        text += u"&gt;&gt;"_s + QString::number(comment) + u"<br>\n"_s;
    // The body has two to nine lines of two sentences each, and about one block in ten also gets
    // an image.
    const int lines = 2 + int(random() % 8);
    for (int i = 0; i < lines; ++i)
        text += pick(random, kSentences) + pick(random, kSentences) + u"<br>\n"_s;
    if (random() % 10 == 0)
        text += u"<br><img src=\"http://img.example.com/p/"_s + QString::number(random()) +
                u".jpg\" alt=\"画像\"><br>\n"_s;
    text += u"<!-- CON E -->\n<br><a href=\"http://nb1.example.com/nbbin/nb_wrent_cm/B/wr_sq="_s +
            QString::number(number) +
            u"?m=c\">この発言にコメントする</a>\n | <a href=\"http://nb1.example.com/"_s +
            u"nbbin/nb_wrent/B/\">この発言のURL</a>\n"_s;
    return text;
}

BoardLogFile makeBoard(int index, int messages, int firstNumber)
{
    // The seed mixes the board index and the first number, so each board and each appended batch
    // has its own reproducible sequence. Board 3 starting at message 1, for example, seeds 3 ×
    // 7919 + 1 = 23 758.
    std::mt19937 random(quint32(index * 7919 + firstNumber));
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    const QString id = QStringLiteral("bd%1").arg(index, 4, 10, QLatin1Char('0'));
    file.header().setForumID(id);
    file.header().setForumName(QStringLiteral("フォーラム%1").arg(index / 10));
    file.header().setKaigishitsuName(u"ニフティ：フォーラム：会議室"_s + QString::number(index));
    const QDateTime start(QDate(2004, 1, 1), QTime(0, 0), japanTime());
    // Numbers run from firstNumber to firstNumber + messages − 1, dated an hour apart.
    for (int n = firstNumber; n < firstNumber + messages; ++n) {
        // About a third of the messages after the first comment on one of the ten before them,
        // never below 1. Message 5, for example, can point at messages 1 to 4.
        const int comment = n > 1 && random() % 3 == 0 ? qMax(1, n - 1 - int(random() % 10)) : 0;
        const QString title = comment ? u"Re:"_s + pick(random, kTitles) : pick(random, kTitles);
        const QString name = pick(random, kNames);
        const QDateTime date = start.addSecs(qint64(n) * 3600);
        MessageRecord record;
        record.setNumber(QString::number(n));
        record.setComment(QString::number(comment));
        record.setTitle(title);
        record.setName(name);
        record.setDate(formatDateText(date));
        record.setContents(contents(random, n, comment, title, name, date));
        record.setDontRead(QStringLiteral("NO"));
        record.setLock(QStringLiteral("NO"));
        // About one message in twenty carries a memo.
        record.setMemo(random() % 20 == 0 ? u"あとで読み返す"_s : QString());
        record.setLabel(QString());
        file.body().append(std::move(record));
    }
    return file;
}

// The generated store: warehouse holds the board files, database is where the built index is kept,
// paths lists every board file in index order, and bytes and messages are the store's totals.
struct Store
{
    QTemporaryDir dir;
    QString warehouse;
    QString database;
    QStringList paths;
    qint64 bytes = 0;
    int messages = 0;
};

Store& store()
{
    // Allocated once on first use and never destroyed, so the store is there for the whole run.
    static Store* s = [] {
        auto* s = new Store;
        s->warehouse = s->dir.filePath(QStringLiteral("TavrelFolder/Warehouse"));
        s->database = s->dir.filePath(QStringLiteral("cache/index.sqlite"));
        QDir().mkpath(s->warehouse);
        const int boards = boardCount();
        // Messages per board are the total divided by the board count, at least 1. The defaults
        // give 200 per board, while 100 messages over 500 boards would give 1 each, 500 in all.
        const int perBoard = qMax(1, messageCount() / boards);
        for (int i = 0; i < boards; ++i) {
            const QString path = s->warehouse + QStringLiteral("/bd%1").arg(i, 4, 10, QLatin1Char('0'));
            if (!makeBoard(i, perBoard, 1).write(path))
                qFatal("cannot write the benchmark boards");
            s->paths.append(path);
            s->bytes += QFileInfo(path).size();
            s->messages += perBoard;
        }
        return s;
    }();
    return *s;
}

// Returns seconds on its own clock, apart from the benchmark's timing; an unreadable file aborts
// the run.
double readEveryFile(const QStringList& paths)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read a board");
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    return timer.nsecsElapsed() / 1e9;
}

// Declared here because builtIndex needs it, while its definition needs Browsing, which is
// declared below.
MessageDisplayOptions displayOptions();

SearchIndex& builtIndex()
{
    // Built once, with the browser's display options, and waited on until idle; the find and
    // reindex benchmarks share this one database.
    static SearchIndex* index = [] {
        auto* index = new SearchIndex(store().warehouse, store().database);
        index->setDisplayOptions(displayOptions());
        index->refresh();
        if (!index->waitUntilIdle(3600 * 1000))
            qFatal("the index did not finish");
        return index;
    }();
    return *index;
}

class SilentAlerts : public AlertPanel
{
public:
    AlertAnswer runAlert(const AlertRequest&) override { return AlertAnswer::Default; }
    void beep() override {}
};

class NoTrash : public Trash
{
public:
    bool moveToTrash(const QString&) override { return false; }
};

class NoLog : public SystemLog
{
protected:
    void writeLine(const QString&) override {}
};

// The find panel's fields: the panel key, all boards, message texts.
class PanelFields : public FindViews
{
public:
    QString searchFieldText() const override { return text; }
    void setSearchFieldText(const QString& t) override { text = t; }
    bool findPanelIsKey() const override { return true; }
    void orderFrontFindPanel() override {}
    QString kindTitle() const override { return uiText(u"KindOfFindPopup_Message"); }
    bool ignoreCase() const override { return false; }
    int comparisonItem() const override { return 0; }
    int scopeItem() const override { return 2; }
    TextRange messageSelection() const override { return {}; }
    TextRange memoSelection() const override { return {}; }
    void selectMessageRange(TextRange) override {}
    void selectMemoRange(TextRange) override {}
    QString text;
};

// The browser over the store, showing its first board, as the window has it.
struct Browsing
{
    // Members are constructed in the order declared. The preferences file needs prefsDir, and
    // builder, browser and find take references to members declared before them, so reordering
    // would hand them objects not yet built.
    QTemporaryDir prefsDir;
    Preferences preferences{prefsDir.filePath(QStringLiteral("prefs.plist"))};
    SilentAlerts alerts;
    NoTrash trash;
    NoLog log;
    BoardTreeModel tree;
    MessageListModel list;
    BoardTreeBuilder builder{alerts, trash, log};
    BoardBrowser browser{tree, list, builder, preferences, log, alerts, QStringLiteral("ACTION")};
    PanelFields fields;
    MyFindController find{browser, fields, alerts};

    // Constructing makes the board table over the whole warehouse, which also generates the store
    // on first use.
    Browsing() { browser.makeTableNow(store().warehouse); }
    // Back to the first message of the first board; the find starts there.
    void reset()
    {
        browser.selectBoardRow(1, Reveal::None);
        browser.selectForumKaigishitsuTable();
        browser.selectMessageRow(0, Reveal::None);
    }
};

MessageDisplayOptions displayOptions()
{
    // A throwaway Browsing, with its own temporary preferences, is built once only to read the
    // browser's display options, so both indexes make their shown texts the way the browser does.
    static const MessageDisplayOptions options = Browsing().browser.displayOptions();
    return options;
}

// Without an index every board is read from its file (no database can be kept there).
SearchIndex& noIndex()
{
    // It is never refreshed; only its display options are set, the same as builtIndex's.
    static SearchIndex* index = [] {
        auto* index =
            new SearchIndex(store().warehouse, QStringLiteral("/proc/tavrel-no-index/index.sqlite"));
        index->setDisplayOptions(displayOptions());
        return index;
    }();
    return *index;
}

void reportStore(benchmark::State& state)
{
    // Counters describing the store, added by the benchmarks that call this.
    state.counters["boards"] = double(store().paths.size());
    state.counters["messages"] = double(store().messages);
    state.counters["store_MB"] = double(store().bytes) / 1e6;
}

// 1. The index built from nothing.
void BM_BuildIndex(benchmark::State& state)
{
    Store& s = store();
    double floor = 0;
    for (auto _ : state) {
        // The floor read happens outside the manual timer and before the old database is removed,
        // so each build starts with no index.
        floor = readEveryFile(s.paths);
        SearchIndexStore::removeFiles(s.database);
        QElapsedTimer timer;
        timer.start();
        SearchIndex index(s.warehouse, s.database);
        index.setDisplayOptions(displayOptions());
        index.refresh();
        if (!index.waitUntilIdle(3600 * 1000))
            state.SkipWithError("the index did not finish");
        // With UseManualTime this is the time reported. x_floor is the build time over the floor
        // time; a 30 s build after a 2 s read, for example, gives 15.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["floor_read_s"] = floor;
        state.counters["x_floor"] = timer.nsecsElapsed() / 1e9 / floor;
        // The size includes SQLite's write-ahead log file beside the database.
        state.counters["index_MB"] =
            double(QFileInfo(s.database).size() + QFileInfo(s.database + u"-wal"_s).size()) / 1e6;
    }
    reportStore(state);
}

// Where building the index goes: reading the files as board log files, the messages' places
// and shown texts, the indexed forms (the rest of a build is SQLite's).
void BM_IndexingPhases(benchmark::State& state)
{
    Store& s = store();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Three stages are each timed on their own: plain board log reading, the indexer's reading
        // with shown texts, and the indexed forms of four texts per message. The third stage works
        // on what the second kept.
        for (const QString& path : s.paths)
            benchmark::DoNotOptimize(BoardLogFile::read(path));
        state.counters["parse_s"] = timer.nsecsElapsed() / 1e9;
        timer.restart();
        QList<QList<IndexedMessage>> boards;
        for (const QString& path : s.paths)
            boards.append(*BoardIndexer::read(path, displayOptions()));
        state.counters["parse_and_shown_text_s"] = timer.nsecsElapsed() / 1e9;
        timer.restart();
        for (const QList<IndexedMessage>& board : boards) {
            for (const IndexedMessage& m : board) {
                for (const QString* text : {&m.shown, &m.memo, &m.title, &m.name})
                    benchmark::DoNotOptimize(CharacterKeys::indexed(*text));
            }
        }
        state.counters["indexed_forms_s"] = timer.nsecsElapsed() / 1e9;
    }
}

// 2. Find next over all boards, for a string found nowhere, from the first board.
void findNowhere(benchmark::State& state, const QString& string)
{
    Browsing b;
    b.find.setBoardHitSource(&builtIndex());
    b.fields.text = string;
    b.reset();
    // One untimed search comes first, so the timed searches see a warm index.
    b.find.findNext(); // warm
    for (auto _ : state) {
        // Resetting the selection is paused out of the timing, so only findNext is measured.
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
        b.find.findNext();
    }
    // The floor: the same search without an index, every board read and its texts made.
    b.find.setBoardHitSource(&noIndex());
    b.reset();
    // Timed once on its own clock after the benchmark loop, and followed by the plain reading
    // floor.
    QElapsedTimer timer;
    timer.start();
    b.find.findNext();
    state.counters["no_index_s"] = timer.nsecsElapsed() / 1e9;
    state.counters["floor_read_s"] = readEveryFile(store().paths);
    state.SetLabel(string.toStdString());
}

void BM_FindNextNowhere(benchmark::State& state)
{
    findNowhere(state, u"どこにもない言葉"_s);
}

void BM_FindNextNowhereShort(benchmark::State& state)
{
    findNowhere(state, u"ゑゐ"_s);
}

// 3. The list of all hits for a common word.
void BM_AllHitsCommonWord(benchmark::State& state)
{
    Browsing b;
    b.find.setBoardHitSource(&builtIndex());
    b.fields.text = u"ました"_s;
    b.reset();
    qsizetype hits = 0;
    for (auto _ : state) {
        // hits keeps the count from the last iteration; a find that returns nothing counts as 0.
        const std::optional<QList<FindHit>> found = b.find.findAll();
        hits = found ? found->size() : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = double(hits);
    b.find.setBoardHitSource(&noIndex());
    QElapsedTimer timer;
    timer.start();
    // The single search without an index must give as many hits as the index did, or the run is
    // marked failed.
    const std::optional<QList<FindHit>> exact = b.find.findAll();
    state.counters["no_index_s"] = timer.nsecsElapsed() / 1e9;
    if (!exact || exact->size() != hits)
        state.SkipWithError("the index and the files disagree");
    state.counters["floor_read_s"] = readEveryFile(store().paths);
    state.SetLabel("ました");
}

// 4. A patrol brought 10 new messages to each of 20 boards; the index takes them in.
void BM_ReindexAfterPatrol(benchmark::State& state)
{
    Store& s = store();
    SearchIndex& index = builtIndex();
    // These are the first 20 board files, in makeBoard's index order, so file i is board i.
    const QStringList changed = s.paths.mid(0, 20);
    int round = 0;
    double floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The round number keeps each iteration's new messages distinct. A 200-message board first
        // gets next = 201 and numbers 1201 to 1210; in the next round, with 210 messages, it gets
        // 2211 to 2220.
        ++round;
        for (int i = 0; i < changed.size(); ++i) {
            std::optional<BoardLogFile> file = BoardLogFile::read(changed[i]);
            const int next = file->body().size() + 1;
            file->body() += makeBoard(i, 10, next + round * 1000).body();
            file->write(changed[i]);
        }
        // Appending, writing and the floor read all happen while the timing is paused; only the
        // refresh and the wait are timed.
        floor = readEveryFile(changed);
        state.ResumeTiming();
        index.refresh();
        if (!index.waitUntilIdle(600 * 1000))
            state.SkipWithError("the index did not finish");
    }
    state.counters["floor_read_20_s"] = floor;
}

} // namespace

// Each benchmark runs a fixed number of iterations; the index build runs once and reports the
// manual time it sets.
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_IndexingPhases)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_FindNextNowhere)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_FindNextNowhereShort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_AllHitsCommonWord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReindexAfterPatrol)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // English UI texts, so uiText lookups such as the panel's kind title resolve in English.
    setUiLanguage(UiLanguage::English);
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the run with status 1 before any store is generated.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
