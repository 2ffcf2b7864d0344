#include "app/BrowserTestSupport.h"
#include "app/find/CharacterKeys.h"
#include "app/find/ExactSearch.h"
#include "app/find/SearchIndex.h"
#include "support/QtPrinters.h"

#include <QFile>

#include <random>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Pieces of text and markup the random boards are made of: Japanese in its forms (composed
// and decomposed voiced kana, half-width kana), letters of mixed case, accents composed and
// not, letters whose case folding is special, characters beyond the BMP, and markup.
const QStringList kPieces = {
    u"猫"_s,
    u"ねこ"_s,
    u"ネコ"_s,
    u"が"_s,
    u"か\u3099"_s,
    u"ガ"_s,
    u"ｶﾞｯｺｳ"_s,
    u"学校"_s,
    u"がっこう"_s,
    u"Tavrel"_s,
    u"TAVREL"_s,
    u"tavrel"_s,
    u"Café"_s,
    u"Cafe\u0301"_s,
    u"ＡＢＣ"_s,
    u"abc"_s,
    u"Ｔａｖ"_s,
    u"です。"_s,
    u"ます"_s,
    u" "_s,
    u"　"_s,
    u"\n"_s,
    u"<br>"_s,
    u"<b>"_s,
    u"</b>"_s,
    u"&amp;"_s,
    u"&lt;"_s,
    u"<!-- x -->"_s,
    u"<img src=\"a.gif\">"_s,
    u"<div>"_s,
    u"</div>"_s,
    u"ι"_s,
    u"Ι"_s,
    u"ß"_s,
    u"SS"_s,
    u"𠮷"_s,
    u"İ"_s,
    u"k"_s,
    u"\u212A"_s,
    u"ᾳ"_s,
    u"e\u0323\u0301"_s,
    u"ệ"_s,
};

class Generator
{
public:
    explicit Generator(quint32 seed)
        : m_random(seed)
    {}

    int below(int n) { return int(m_random() % quint32(n)); }
    QString text(int pieces, bool markup)
    {
        QString out;
        for (int i = 0; i < pieces; ++i) {
            QString piece = kPieces[below(int(kPieces.size()))];
            if (!markup && piece.startsWith(u'<'))
                piece = u"x"_s;
            out += piece;
        }
        return out;
    }

    BoardLogFile board(const QString& id, const QString& forum)
    {
        BoardLogFile file;
        file.header() = makeHeader(id, forum, {});
        if (below(3) == 0)
            file.header().setValue(BoardLogHeader::BodyTagTextColor, u"112233"_s);
        const int count = 1 + below(25);
        QList<int> numbers;
        for (int n = 1; n <= count; ++n)
            numbers.append(n * (1 + below(2)));
        std::shuffle(numbers.begin(), numbers.end(), m_random); // files need not be in order
        for (int number : numbers) {
            MessageRecord record = makeRecord({QString::number(number)});
            record.setComment(QString::number(below(3) == 0 ? 0 : below(number + 3)));
            record.setContents(
                (below(4) == 0 ? u"<div>ACTION <a href=\"x\">mute</a></div><!-- CON B -->"_s : QString()) +
                text(2 + below(18), true));
            record.setTitle(text(1 + below(4), false));
            record.setName(text(1 + below(2), false));
            record.setMemo(below(2) ? text(1 + below(5), false) : QString());
            file.body().append(record);
        }
        return file;
    }

private:
    std::mt19937 m_random;
};

class SearchIndexTest : public BrowserFixture
{
protected:
    void writeBoards(quint32 seed)
    {
        Generator generate(seed);
        for (int i = 0; i < 12; ++i) {
            const QString id = u"b%1"_s.arg(i, 2, 10, QChar(u'0'));
            ASSERT_TRUE(generate.board(id, u"F%1"_s.arg(i / 4)).write(warehouse + u'/' + id));
        }
    }

    std::unique_ptr<SearchIndex> makeIndex()
    {
        auto index = std::make_unique<SearchIndex>(warehouse, dir.filePath(u"cache/index.sqlite"_s));
        index->setDisplayOptions(browser->displayOptions());
        index->refresh();
        EXPECT_TRUE(index->waitUntilIdle(60000));
        QCoreApplication::processEvents(); // the worker's signals so far
        return index;
    }

    // Search strings: pieces of the stored texts (so most are found), their case changed,
    // forms swapped, short ones and ones found nowhere.
    QStringList queries(quint32 seed, int count) const
    {
        Generator pick(seed);
        QStringList strings = {u"が"_s,     u"か\u3099"_s, u"cafe\u0301"_s, u"CAFÉ"_s,   u"tav"_s,
                               u"TAV"_s,    u"猫"_s,       u"ね"_s,         u"ss"_s,     u"ß"_s,
                               u"\u212A"_s, u"zzqqzz"_s,   u"ι"_s,          u"。"_s,     u"<br>"_s,
                               u" "_s,      u"ệ"_s,        u"\uFFFC"_s,     u"ガッコ"_s, u"です"_s};
        for (int i = 0; i < 16; ++i) {
            const MessageRecord& record =
                list.size() ? list.recordAt(pick.below(list.size())) : MessageRecord();
            const QString text = MessageDisplayBuilder::shownText(record, browser->selectedBoard()->header(),
                                                                  browser->displayOptions());
            if (text.size() < 2)
                continue;
            const int from = pick.below(int(text.size()) - 1);
            QString piece = text.mid(from, 1 + pick.below(6));
            if (i % 3 == 1)
                piece = piece.toUpper();
            if (i % 3 == 2)
                piece = piece.normalized(QString::NormalizationForm_D);
            strings.append(piece);
        }
        // A sample, always with pieces of the texts among them.
        std::shuffle(strings.begin(), strings.end(), std::mt19937(seed));
        return strings.mid(0, count);
    }

    void expectIndexAgrees(SearchIndex& index, quint32 seed, int queryCount = 1000)
    {
        const QList<ExactBoard> boards = readExactBoards(tree, browser->displayOptions());
        const FindOptions optionSets[] = {{false, FindComparison::Plain},    {true, FindComparison::Plain},
                                          {false, FindComparison::Anchored}, {true, FindComparison::Anchored},
                                          {false, FindComparison::Literal},  {true, FindComparison::Literal}};
        int found = 0;
        int searches = 0;
        for (const QString& query : queries(seed, queryCount)) {
            for (const FindOptions& options : optionSets) {
                const TextFinder finder(query, options);
                for (FindKind kind : {FindKind::Message, FindKind::Memo, FindKind::Title, FindKind::Name}) {
                    const TitleOrder order = (++searches % 2) ? TitleOrder::Tree : TitleOrder::Bangou;
                    const QList<ExactHit> exact = exactHits(boards, order, kind, finder);
                    found += !exact.isEmpty();
                    ASSERT_EQ(indexedHits(index, tree, order, kind, finder), exact)
                        << "query \"" << query.toStdString() << "\" kind " << int(kind) << " case "
                        << options.ignoreCase << " comparison " << int(options.comparison);
                    for (int row : {-1, 7, 14}) {
                        for (bool backward : {false, true}) {
                            EXPECT_EQ(index.nextBoardRow(tree, row, backward, kind, finder),
                                      exactNextBoard(boards, row, backward, kind, finder))
                                << "query \"" << query.toStdString() << "\" row " << row << " backward "
                                << backward;
                        }
                    }
                }
            }
        }
        EXPECT_GT(found, searches / 4); // most searches do find something
    }
};

} // namespace

// Over random boards and random queries the indexed search finds exactly the hits of the
// exact search, in the same order.
TEST_F(SearchIndexTest, FindsExactlyTheHitsOfTheExactSearch)
{
    for (quint32 seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        QDir(warehouse).removeRecursively();
        QDir().mkpath(warehouse);
        QFile::remove(dir.filePath(u"cache/index.sqlite"_s));
        writeBoards(seed);
        start();
        std::unique_ptr<SearchIndex> index = makeIndex();
        ASSERT_TRUE(index->isAvailable()) << index->problem().toStdString();
        expectIndexAgrees(*index, seed);
    }
}

// Files changed behind the index's back are read from the files until the index has them
// again; a refresh indexes only the changed ones; a board that is gone leaves the index.
TEST_F(SearchIndexTest, StaleBoardsAreReadFromTheirFilesUntilIndexedAgain)
{
    writeBoards(3);
    start();
    std::unique_ptr<SearchIndex> index = makeIndex();
    QSignalSpy indexed(index.get(), &SearchIndex::boardIndexed);

    Generator generate(99);
    for (const QString& id : {u"b01"_s, u"b05"_s})
        ASSERT_TRUE(generate.board(id, id == u"b01" ? u"F0"_s : u"F1"_s).write(warehouse + u'/' + id));
    ASSERT_TRUE(QFile::remove(warehouse + u"/b09"));
    expectIndexAgrees(*index, 3, 12);

    index->refresh();
    ASSERT_TRUE(index->waitUntilIdle(60000));
    QCoreApplication::processEvents();
    QStringList names;
    for (const QList<QVariant>& signal : indexed)
        names.append(signal.at(0).toString());
    names.sort();
    EXPECT_EQ(names, (QStringList{u"b01"_s, u"b05"_s}));
    browser->makeTableNow(warehouse);
    expectIndexAgrees(*index, 3, 12);

    // A patrol adds messages to a board, a memo changes on another: the index keeps the
    // entries of the messages that did not change, and the changed one's old entry is gone.
    {
        BoardLogFile noted = readBoard(warehouse + u"/b03");
        noted.body()[0].setMemo(u"消える覚え書き"_s);
        ASSERT_TRUE(noted.write(warehouse + u"/b03"));
        index->refresh();
        ASSERT_TRUE(index->waitUntilIdle(60000));
    }
    {
        BoardLogFile patrolled = readBoard(warehouse + u"/b02");
        const BoardLogFile added = Generator(7).board(u"b02"_s, u"F0"_s);
        for (int i = 0; i < 3 && i < added.body().size(); ++i) {
            MessageRecord record = added.body()[i];
            record.setNumber(QString::number(1000 + i));
            patrolled.body().append(record);
        }
        ASSERT_TRUE(patrolled.write(warehouse + u"/b02"));
        BoardLogFile noted = readBoard(warehouse + u"/b03");
        noted.body()[0].setMemo(u"書き足したメモ"_s);
        ASSERT_TRUE(noted.write(warehouse + u"/b03"));
    }
    index->refresh();
    ASSERT_TRUE(index->waitUntilIdle(60000));
    browser->makeTableNow(warehouse);
    expectIndexAgrees(*index, 3, 12);
    {
        SearchIndexStore check;
        ASSERT_TRUE(check.open(index->databasePath(), nullptr, false));
        EXPECT_TRUE(check.checkIntegrity()) << check.error().toStdString();
        EXPECT_EQ(
            check.candidates(FindKind::Memo, CharacterKeys::indexed(u"消える覚え書き"_s)).value().size(), 0);
        EXPECT_EQ(
            check.candidates(FindKind::Memo, CharacterKeys::indexed(u"書き足したメモ"_s)).value().size(), 1);
    }

    // A save point that changes no searchable text only restamps the board (the first one
    // puts the file in number order, which may move messages in tree order).
    clickBoard(1);
    ASSERT_TRUE(browser->saveNowHyoujiKaigishitu());
    index->refreshBoards({browser->displayedBoard()->fullPath()});
    ASSERT_TRUE(index->waitUntilIdle(60000));
    QCoreApplication::processEvents();
    indexed.clear();
    browser->setSelectedMessageRows({0});
    marks->setThisHatsugenKidoku();
    ASSERT_TRUE(browser->saveNowHyoujiKaigishitu());
    index->refreshBoards({browser->displayedBoard()->fullPath()});
    ASSERT_TRUE(index->waitUntilIdle(60000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(indexed.isEmpty());
    expectIndexAgrees(*index, 3, 12);
}

// The index is derived data: deleting or damaging it loses nothing, and other display
// settings make it stale until it is indexed again.
TEST_F(SearchIndexTest, DeletedDamagedOrOutdatedIndexStillAnswersExactly)
{
    writeBoards(4);
    start();
    const QString path = dir.filePath(u"cache/index.sqlite"_s);
    makeIndex().reset();
    SearchIndexStore::removeFiles(path);
    {
        SearchIndex fresh(warehouse, path);
        fresh.setDisplayOptions(browser->displayOptions());
        ASSERT_TRUE(fresh.isAvailable());
        expectIndexAgrees(fresh, 4, 8); // nothing indexed yet: every board read from its file
    }
    SearchIndexStore::removeFiles(path);
    {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
    }
    std::unique_ptr<SearchIndex> index = makeIndex();
    ASSERT_TRUE(index->isAvailable()) << index->problem().toStdString();
    expectIndexAgrees(*index, 4, 8);

    // Removing the action block changes the shown texts.
    preferences.set(Pref::KonoUserHenoActionJokyo, true);
    index->setDisplayOptions(browser->displayOptions());
    expectIndexAgrees(*index, 4, 8);
    ASSERT_TRUE(index->waitUntilIdle(60000));
    expectIndexAgrees(*index, 4, 8);
}

TEST(SearchIndexPath, OnePerDataFolderInTheCacheFolder)
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString a = SearchIndex::defaultPath(u"/data/one/TavrelFolder/Warehouse"_s);
    const QString b = SearchIndex::defaultPath(u"/data/two/TavrelFolder/Warehouse"_s);
    EXPECT_TRUE(a.startsWith(cache + u"/tavrel/index-")) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_EQ(a, SearchIndex::defaultPath(u"/data/one/TavrelFolder/Warehouse/"_s));
}
