// A search index damaged on disk, before it is opened or while it is in use, never changes an
// answer: every list of all hits and every find next equals the exact search over the board log
// files, the user is told once, and the index is built again.

#include "app/BrowserTestSupport.h"
#include "app/FakeFindViews.h"
#include "app/find/ExactSearch.h"
#include "app/find/MyFindController.h"
#include "app/find/SearchIndex.h"
#include "app/find/SearchIndexStore.h"
#include "app/find/SqliteDatabase.h"
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <QFile>
#include <QSignalSpy>

#include <atomic>
#include <random>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

enum class Damage
{
    DatabaseEmptied,
    DatabaseCutMidPage,
    DatabaseHeaderScrambled,
    DatabasePageScrambled,
    LogCutMidFrame,
    LogScrambled,
};

enum class Moment
{
    BeforeOpen,
    AfterOpenBeforeSearching,
    BetweenTwoSearches,
    DuringAnIndexUpdate,
};

const char* const kDamageNames[] = {"DatabaseEmptied",       "DatabaseCutMidPage", "DatabaseHeaderScrambled",
                                    "DatabasePageScrambled", "LogCutMidFrame",     "LogScrambled"};
const char* const kMomentNames[] = {"BeforeOpen", "AfterOpenBeforeSearching", "BetweenTwoSearches",
                                    "DuringAnIndexUpdate"};

void PrintTo(Damage damage, std::ostream* os)
{
    *os << kDamageNames[int(damage)];
}

void PrintTo(Moment moment, std::ostream* os)
{
    *os << kMomentNames[int(moment)];
}

bool hitsTheLog(Damage damage)
{
    return damage == Damage::LogCutMidFrame || damage == Damage::LogScrambled;
}

const QStringList kSentences = {
    u"今朝も窓辺で丸くなっていました。"_s,     u"段ボール箱を置くとすぐに入ってしまいます。"_s,
    u"猫の爪切りは二人がかりです。"_s,         u"始発に乗って終点まで行ってきました。"_s,
    u"車窓から見える田園風景が最高でした。"_s, u"Mac OS X 10.3 で試したところ、うまく動きました。"_s,
    u"出汁は昆布と鰹節で取りました。"_s,       u"図書館で借りた本がとても面白かったです。"_s,
    u"<b>ｶﾀｶﾅ</b>も少し混ざります。<br>"_s,    u"&amp; 記号や &lt;タグ&gt; の話も出ます。"_s,
};
const QStringList kTitles = {u"うちの猫が箱に入りました"_s, u"ローカル線の旅"_s, u"出汁の取り方"_s,
                             u"Re: 窓辺の猫"_s};

constexpr int kBoards = 8;
constexpr int kMessages = 30;

// The board log file of board `i`, with `extra` messages added after the usual ones.
BoardLogFile makeBoardFile(int i, int extra = 0)
{
    std::mt19937 random(quint32(100 + i));
    const auto below = [&random](int n) { return int(random() % quint32(n)); };
    BoardLogFile file;
    const QString id = u"d%1"_s.arg(i);
    file.header() = makeHeader(id, i < kBoards / 2 ? u"F0"_s : u"F1"_s, {});
    for (int n = 1; n <= kMessages + extra; ++n) {
        MessageRecord record =
            makeRecord({QString::number(n), n > 3 && below(2) ? QString::number(below(n - 1) + 1) : u"0"_s});
        if (n > kMessages)
            record.setComment(u"0"_s); // added messages start threads of their own
        QString text;
        for (int s = 4 + below(10); s > 0; --s)
            text += kSentences[below(int(kSentences.size()))];
        record.setContents(text);
        record.setTitle(kTitles[below(int(kTitles.size()))]);
        file.body().append(record);
    }
    return file;
}

class SearchIndexDamage
    : public BrowserFixture
    , public ::testing::WithParamInterface<std::tuple<Damage, Moment>>
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < kBoards; ++i)
            ASSERT_TRUE(makeBoardFile(i).write(warehouse + u"/d%1"_s.arg(i)));
        start();
        find = std::make_unique<MyFindController>(*browser, views, alerts);
        path = dir.filePath(u"cache/index.sqlite"_s);
    }

    std::unique_ptr<SearchIndex> openIndex()
    {
        auto index = std::make_unique<SearchIndex>(warehouse, path);
        index->setDisplayOptions(browser->displayOptions());
        index->refresh();
        EXPECT_TRUE(index->waitUntilIdle(60000));
        return index;
    }

    // Moves every page of the index into the database file (the log then holds nothing), as a
    // checkpoint does; the index's own connections stay open.
    void checkpoint()
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(path, false)) << db.error().toStdString();
        SqliteStatement statement = db.prepare("PRAGMA wal_checkpoint(TRUNCATE)");
        ASSERT_TRUE(statement.step()) << statement.error().toStdString();
        ASSERT_EQ(statement.integer(0), 0) << "checkpoint blocked";
    }

    // The page of the message table in the middle of the database file.
    qint64 middleMessagePage()
    {
        SqliteDatabase db;
        EXPECT_TRUE(db.open(path, false)) << db.error().toStdString();
        SqliteStatement pages = db.prepare(
            "SELECT pageno FROM dbstat WHERE name = 'messages' AND pagetype = 'leaf' ORDER BY pageno");
        QList<qint64> found;
        while (pages.step())
            found.append(pages.integer(0));
        EXPECT_TRUE(pages.error().isEmpty()) << pages.error().toStdString();
        EXPECT_GE(found.size(), 4);
        return found.value(found.size() / 2, 2);
    }

    // Makes sure the damage hits what the index holds: database damage when every page is in
    // the database file, log damage when the log holds the index's latest pages.
    void prepareFor(Damage damage)
    {
        if (hitsTheLog(damage)) {
            ASSERT_GT(QFileInfo(path + u"-wal").size(), 32 + 4096 * 8) << "the log holds the index";
            return;
        }
        checkpoint();
        if (damage == Damage::DatabasePageScrambled)
            m_page = middleMessagePage();
    }

    // Damages the index's files as `damage` says (from any thread).
    void applyDamage(Damage damage)
    {
        std::mt19937 random(7);
        const auto scramble = [&random](QFile& file, qint64 at, qint64 size) {
            QByteArray bytes(size, Qt::Uninitialized);
            for (char& c : bytes)
                c = char(random());
            ASSERT_TRUE(file.seek(at));
            ASSERT_EQ(file.write(bytes), size);
        };
        const QString log = path + u"-wal";
        QFile file(hitsTheLog(damage) ? log : path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << file.errorString().toStdString();
        const qint64 size = file.size();
        switch (damage) {
        case Damage::DatabaseEmptied:
            ASSERT_TRUE(file.resize(0));
            break;
        case Damage::DatabaseCutMidPage:
            ASSERT_GT(size, 4096 * 4);
            ASSERT_TRUE(file.resize(size / 4096 / 2 * 4096 + 1234));
            break;
        case Damage::DatabaseHeaderScrambled:
            scramble(file, 0, 100);
            break;
        case Damage::DatabasePageScrambled:
            ASSERT_GT(m_page, 1);
            scramble(file, (m_page - 1) * 4096, 4096);
            break;
        case Damage::LogCutMidFrame: {
            qint64 cut = size / 2;
            if ((cut - 32) % (4096 + 24) == 0)
                cut += 100;
            ASSERT_TRUE(file.resize(cut));
            break;
        }
        case Damage::LogScrambled:
            scramble(file, 0, size);
            break;
        }
    }

    // The index at hand answers every search as the exact search does: the list of all hits,
    // the next board forward and backward, and a walk of find next over every hit.
    void expectExactAnswers(SearchIndex& index, const char* when)
    {
        SCOPED_TRACE(when);
        const QList<ExactBoard> boards = readExactBoards(tree, browser->displayOptions());
        const QList<std::pair<FindKind, QString>> searches = {
            {FindKind::Message, u"です"_s},         {FindKind::Message, u"窓辺で丸"_s},
            {FindKind::Message, u"猫"_s},           {FindKind::Title, u"猫"_s},
            {FindKind::Message, u"見当たらない"_s},
        };
        for (const auto& [kind, string] : searches) {
            const TextFinder finder(string, {});
            const QList<ExactHit> exact = exactHits(boards, TitleOrder::Bangou, kind, finder);
            EXPECT_EQ(indexedHits(index, tree, TitleOrder::Bangou, kind, finder), exact)
                << "list of all hits of " << string.toStdString();
            EXPECT_EQ(index.nextBoardRow(tree, -1, false, kind, finder),
                      exactNextBoard(boards, -1, false, kind, finder))
                << string.toStdString();
            EXPECT_EQ(index.nextBoardRow(tree, tree.flatRowCount(), true, kind, finder),
                      exactNextBoard(boards, tree.flatRowCount(), true, kind, finder))
                << string.toStdString();
        }

        // Find next from the first message of the first board visits every hit in turn.
        const TextFinder finder(u"窓辺"_s, {});
        QStringList expected;
        for (const ExactHit& hit :
             exactHits(boards, browser->defaultTitleHyoujiJun(), FindKind::Message, finder))
            expected.append(hit.board + u':' + hit.number + u'@' + QString::number(hit.range.location));
        ASSERT_GT(expected.size(), 10);
        find->setBoardHitSource(&index);
        clickBoard(boards.first().row);
        clickMessages({0});
        views.messageSelected = {};
        views.field = u"窓辺"_s;
        alerts.clear();
        QStringList visited;
        for (int i = 0; i <= expected.size() && alerts.beeps() == 0; ++i) {
            find->findNext();
            if (alerts.beeps() == 0)
                visited.append(displayedId() + u':' + selectedNumber() + u'@' +
                               QString::number(views.messageSelected.location));
        }
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(alerts.beeps(), 1);
        find->setBoardHitSource(nullptr);
    }

    // The notices the index gave: exactly one line, naming the failure.
    static void expectOneNotice(const QSignalSpy& notices)
    {
        QStringList lines;
        for (const QList<QVariant>& signal : notices) {
            if (!signal.at(0).toString().isEmpty())
                lines.append(signal.at(0).toString());
        }
        ASSERT_EQ(lines.size(), 1) << lines.join(u" | "_s).toStdString();
        const QString frame = uiText(u"SearchIndexRebuiltNotice");
        const qsizetype reason = frame.indexOf(u"%1");
        EXPECT_TRUE(lines[0].startsWith(frame.left(reason))) << lines[0].toStdString();
        EXPECT_GT(lines[0].size(), frame.size()) << "the failure is named: " << lines[0].toStdString();
        EXPECT_FALSE(lines[0].contains(u'\n')) << lines[0].toStdString();
    }

    // The index was built again: its file is sound and holds every board, and a later search
    // takes its answers from it again (a change the file's stamp does not show reaches no
    // answer), without the notice.
    void expectRebuiltAndUsed(SearchIndex& index, const QSignalSpy& notices)
    {
        index.refresh();
        ASSERT_TRUE(index.waitUntilIdle(60000));
        {
            SearchIndexStore check;
            ASSERT_TRUE(check.open(path, nullptr, false)) << check.error().toStdString();
            EXPECT_TRUE(check.checkIntegrity()) << check.error().toStdString();
            const auto boards = check.boards();
            ASSERT_TRUE(boards) << check.error().toStdString();
            EXPECT_EQ(boards->size(), kBoards);
        }

        const TextFinder finder(u"田園風景"_s, {});
        const QList<ExactHit> indexed = exactHits(readExactBoards(tree, browser->displayOptions()),
                                                  TitleOrder::Bangou, FindKind::Message, finder);
        const QString file = warehouse + u"/d3"_s;
        const QDateTime modified = QFileInfo(file).lastModified();
        QByteArray bytes = readFile(file);
        const qsizetype at = bytes.indexOf(u"田園風景"_s.toUtf8());
        ASSERT_GE(at, 0);
        bytes.replace(at, u"田園風景"_s.toUtf8().size(), u"田園風影"_s.toUtf8());
        {
            QFile rewrite(file);
            ASSERT_TRUE(rewrite.open(QIODevice::ReadWrite));
            ASSERT_EQ(rewrite.write(bytes), bytes.size());
            ASSERT_TRUE(rewrite.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        ASSERT_NE(exactHits(readExactBoards(tree, browser->displayOptions()), TitleOrder::Bangou,
                            FindKind::Message, finder),
                  indexed);
        EXPECT_EQ(indexedHits(index, tree, TitleOrder::Bangou, FindKind::Message, finder), indexed);
        EXPECT_EQ(index.notice(), QString());
        ASSERT_FALSE(notices.isEmpty());
        EXPECT_EQ(notices.last().at(0).toString(), QString());
    }

    FakeFindViews views;
    std::unique_ptr<MyFindController> find;
    QString path;
    qint64 m_page = 0;
};

} // namespace

TEST_P(SearchIndexDamage, AnswersStayExact)
{
    const auto [damage, moment] = GetParam();
    std::unique_ptr<SearchIndex> index = openIndex();
    auto notices = std::make_unique<QSignalSpy>(index.get(), &SearchIndex::noticeChanged);
    switch (moment) {
    case Moment::BeforeOpen: {
        // Left on disk as a crash leaves it: for the log's damage, with the log still there.
        const QByteArray database = readFile(path);
        const QByteArray log = readFile(path + u"-wal");
        index.reset();
        if (hitsTheLog(damage)) {
            ASSERT_GT(log.size(), 32 + 4096 * 8);
            dir.writeFile(u"cache/index.sqlite"_s, database);
            dir.writeFile(u"cache/index.sqlite-wal"_s, log);
            QFile::remove(path + u"-shm");
        } else if (damage == Damage::DatabasePageScrambled) {
            m_page = middleMessagePage();
        }
        applyDamage(damage);
        index = openIndex();
        notices = std::make_unique<QSignalSpy>(index.get(), &SearchIndex::noticeChanged);
        break;
    }
    case Moment::AfterOpenBeforeSearching:
        prepareFor(damage);
        applyDamage(damage);
        break;
    case Moment::BetweenTwoSearches:
        prepareFor(damage);
        expectExactAnswers(*index, "before the damage");
        EXPECT_TRUE(notices->isEmpty());
        applyDamage(damage);
        break;
    case Moment::DuringAnIndexUpdate: {
        prepareFor(damage);
        // A patrol adds messages to three boards; the damage comes while the worker has the
        // first of them in its open transaction.
        for (int i : {2, 5, 6})
            ASSERT_TRUE(makeBoardFile(i, 3).write(warehouse + u"/d%1"_s.arg(i)));
        std::atomic<bool> damaged = false;
        const QMetaObject::Connection duringUpdate = QObject::connect(
            index.get(), &SearchIndex::boardIndexed, index.get(),
            [&](const QString&) {
                if (!damaged.exchange(true))
                    applyDamage(damage);
            },
            Qt::DirectConnection);
        index->refresh();
        ASSERT_TRUE(index->waitUntilIdle(60000));
        QObject::disconnect(duringUpdate);
        ASSERT_TRUE(damaged);
        browser->makeTableNow(warehouse);
        break;
    }
    }
    expectExactAnswers(*index, "after the damage");
    expectOneNotice(*notices);
    expectRebuiltAndUsed(*index, *notices);
}

namespace {

std::string caseName(const ::testing::TestParamInfo<std::tuple<Damage, Moment>>& info)
{
    return std::string(kDamageNames[int(std::get<0>(info.param))]) + '_' +
           kMomentNames[int(std::get<1>(info.param))];
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, SearchIndexDamage,
    ::testing::Combine(::testing::Values(Damage::DatabaseEmptied, Damage::DatabaseCutMidPage,
                                         Damage::DatabaseHeaderScrambled, Damage::DatabasePageScrambled,
                                         Damage::LogCutMidFrame, Damage::LogScrambled),
                       ::testing::Values(Moment::BeforeOpen, Moment::AfterOpenBeforeSearching,
                                         Moment::BetweenTwoSearches, Moment::DuringAnIndexUpdate)),
    caseName);
