/*
 * Drives the find controller's next and previous searches over a browser built from three board
 * log files. Each case selects a board and a message, sets the fake views' search string, kind,
 * case and comparison options, scope and text selection, then checks which board, message and
 * range end up selected, or that one beep and one not-found alert came instead. The edge-case
 * table runs twice, once walking the board tree and once answered by a search index, and expects
 * identical results. SetUp writes the files and starts the browser before the controller exists,
 * and useIndex has to run before the searches for the controller to ask the index. Other tests
 * cover repeated next searches, the search history kept while the panel is key, and searches that
 * do nothing.
 */
#include "app/BrowserTestSupport.h"
#include "app/FakeFindViews.h"
#include "app/find/MyFindController.h"
#include "app/find/SearchIndex.h"
#include "support/QtPrinters.h"

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Message a4's text xxxxxabababa holds aba and ab at 5, 7 and 9, overlapping, which the overlap
// cases and the repeated search depend on.
struct Message
{
    QString number;
    QString contents;
    QString title;
    QString name;
    QString memo;
};

// Board tree rows: 0 forum F1, 1 board a, 2 board b, 3 forum F2, 4 board c.
const QList<std::pair<QString, QList<Message>>> kBoards = {
    {u"a"_s,
     {{u"1"_s, u"xx abc abc"_s, u"hello"_s, u"taro"_s, {}},
      {u"2"_s, u"nothing"_s, u"abc first"_s, u"hanako"_s, u"memo abc"_s},
      {u"3"_s, u"abc at start"_s, u"Re: abc"_s, u"abc-san"_s, {}},
      {u"4"_s, u"xxxxxabababa"_s, u"four"_s, u"ABC"_s, {}}}},
    {u"b"_s,
     {{u"1"_s, u"ends with abc"_s, u"zzz"_s, u"x"_s, {}},
      {u"2"_s, u"plain"_s, u"abc again"_s, u"y"_s, u"abc"_s}}},
    {u"c"_s, {{u"1"_s, u"abcd"_s, u"q"_s, u"z"_s, {}}}},
};

class FindLoops : public BrowserFixture
{
protected:
    void SetUp() override
    {
        for (const auto& [id, messages] : kBoards) {
            BoardLogFile file;
            // Board c goes under forum F2 and the others under F1, giving the row layout noted
            // above.
            file.header() = makeHeader(id, id == u"c" ? u"F2"_s : u"F1"_s, {});
            for (const Message& m : messages) {
                // makeRecord gives the record its number; contents, title, name and memo are then
                // set from the table.
                MessageRecord record = makeRecord({m.number});
                record.setContents(m.contents);
                record.setTitle(m.title);
                record.setName(m.name);
                record.setMemo(m.memo);
                file.body().append(record);
            }
            ASSERT_TRUE(file.write(warehouse + u'/' + id));
        }
        start();
        // The controller is made only after start(), from the browser, the fake views and the
        // alert recorder.
        find = std::make_unique<MyFindController>(*browser, views, alerts);
    }

    // Selects a board row and in it a message row (-1: none), as clicks do.
    void select(int boardRow, int messageRow)
    {
        clickBoard(boardRow);
        // An empty row list leaves no message selected.
        clickMessages(messageRow >= 0 ? QList<int>{messageRow} : QList<int>{});
    }

    // Searches across boards ask an index, brought up to date first.
    void useIndex()
    {
        // The index uses the same warehouse with its database in the test's temporary directory,
        // and takes the browser's display options so the texts it indexes match the shown texts
        // the loops search.
        index = std::make_unique<SearchIndex>(warehouse, dir.filePath(u"index.sqlite"_s));
        index->setDisplayOptions(browser->displayOptions());
        index->refresh();
        // The test waits until refresh is idle, up to 30000 ms, before pointing the controller at
        // the index.
        ASSERT_TRUE(index->waitUntilIdle(30000));
        find->setBoardHitSource(index.get());
    }

    void runEdgeCases();

    FakeFindViews views;
    std::unique_ptr<MyFindController> find;
    std::unique_ptr<SearchIndex> index;
};

// A null range means only the board and message are checked, as for title and name searches.
struct Where
{
    QString board;
    QString number;
    std::optional<TextRange> range; // in the searched view
};

// selection is set in the message or memo view before the search; the cases show scope 0 staying
// in the message or testing one neighbouring title, 1 staying in the board, and 2 crossing boards.
struct Case
{
    const char* name;
    int boardRow;
    int messageRow;
    TextRange selection; // in the message or memo view
    FindKind kind;
    QString string;
    FindOptions options;
    int scope;
    bool backward;
    std::optional<Where> expected; // nothing: not found
};

// anchored means the text must begin with the string when searching next and end with it when
// searching previous; noCase ignores letter case.
constexpr FindOptions plain{};
constexpr FindOptions anchored{false, FindComparison::Anchored};
constexpr FindOptions noCase{true, FindComparison::Plain};

} // namespace

void FindLoops::runEdgeCases()
{
    // In a4, selection {5,3} covers the aba at 5, and next finds the overlapping one at 7;
    // previous from {10,2} accepts only hits ending at 10, so 7 again. From a1 with nothing
    // selected, abc is first at 3 in xx abc abc. Scope 0 from a1 tests only a2's title, abc first,
    // so Re: misses although a3 holds it. Names ignoring case go from a3 to a4's ABC, while a
    // plain backward search from c skips ABC and stops at abc-san. The memo abc sits at 5 in a2
    // and at 0 in b2.
    const QList<Case> cases = {
        {"next from inside the selected hit finds the overlapping one",
         1,
         3,
         {5, 3},
         FindKind::Message,
         u"aba"_s,
         plain,
         1,
         false,
         Where{u"a"_s, u"4"_s, TextRange{7, 3}}},
        {"previous finds only hits ending at the selection start",
         1,
         3,
         {10, 2},
         FindKind::Message,
         u"aba"_s,
         plain,
         1,
         true,
         Where{u"a"_s, u"4"_s, TextRange{7, 3}}},
        {"later messages are searched whole",
         1,
         0,
         {8, 2},
         FindKind::Message,
         u"abc"_s,
         plain,
         1,
         false,
         Where{u"a"_s, u"3"_s, TextRange{0, 3}}},
        {"earlier messages are searched whole",
         1,
         2,
         {2, 1},
         FindKind::Message,
         u"abc"_s,
         plain,
         1,
         true,
         Where{u"a"_s, u"1"_s, TextRange{7, 3}}},
        {"anchored next: a text that begins with it",
         1,
         0,
         {},
         FindKind::Message,
         u"abc"_s,
         anchored,
         2,
         false,
         Where{u"a"_s, u"3"_s, TextRange{0, 3}}},
        {"anchored previous: a text that ends with it",
         2,
         1,
         {},
         FindKind::Message,
         u"abc"_s,
         anchored,
         2,
         true,
         Where{u"b"_s, u"1"_s, TextRange{10, 3}}},
        {"anchored titles begin with it",
         1,
         0,
         {},
         FindKind::Title,
         u"abc"_s,
         anchored,
         2,
         false,
         Where{u"a"_s, u"2"_s, std::nullopt}},
        {"titles start after the selected message",
         1,
         1,
         {},
         FindKind::Title,
         u"abc"_s,
         plain,
         2,
         false,
         Where{u"a"_s, u"3"_s, std::nullopt}},
        {"last title of a board with scope 1: not found at once",
         2,
         1,
         {},
         FindKind::Title,
         u"abc"_s,
         plain,
         1,
         false,
         std::nullopt},
        {"scope 0 tests only the neighbouring title",
         1,
         0,
         {},
         FindKind::Title,
         u"Re:"_s,
         plain,
         0,
         false,
         std::nullopt},
        {"scope 0 stays in the message",
         1,
         1,
         {},
         FindKind::Message,
         u"abc"_s,
         plain,
         0,
         false,
         std::nullopt},
        {"no board selected: next starts at the first row",
         -1,
         -1,
         {},
         FindKind::Message,
         u"abc"_s,
         plain,
         2,
         false,
         Where{u"a"_s, u"1"_s, TextRange{3, 3}}},
        {"no board selected: previous finds nothing",
         -1,
         -1,
         {},
         FindKind::Message,
         u"abc"_s,
         plain,
         2,
         true,
         std::nullopt},
        {"next goes on over a forum row to the next board",
         2,
         1,
         {},
         FindKind::Message,
         u"abcd"_s,
         plain,
         2,
         false,
         Where{u"c"_s, u"1"_s, TextRange{0, 4}}},
        {"previous goes back to the last hit of an earlier board",
         4,
         0,
         {0, 3},
         FindKind::Message,
         u"abc"_s,
         plain,
         2,
         true,
         Where{u"b"_s, u"1"_s, TextRange{10, 3}}},
        {"the end of the tree: not found",
         4,
         0,
         {0, 3},
         FindKind::Message,
         u"abc"_s,
         plain,
         2,
         false,
         std::nullopt},
        {"memos, selected in the memo view",
         1,
         0,
         {},
         FindKind::Memo,
         u"abc"_s,
         plain,
         2,
         false,
         Where{u"a"_s, u"2"_s, TextRange{5, 3}}},
        {"memo of the next board",
         1,
         1,
         {5, 3},
         FindKind::Memo,
         u"abc"_s,
         plain,
         2,
         false,
         Where{u"b"_s, u"2"_s, TextRange{0, 3}}},
        {"names ignoring case",
         1,
         2,
         {},
         FindKind::Name,
         u"abc"_s,
         noCase,
         2,
         false,
         Where{u"a"_s, u"4"_s, std::nullopt}},
        {"names backward over boards",
         4,
         0,
         {},
         FindKind::Name,
         u"abc"_s,
         plain,
         2,
         true,
         Where{u"a"_s, u"3"_s, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.boardRow, c.messageRow);
        // Only the view of the searched kind gets the case's selection; the other view's selection
        // is reset to an empty range.
        views.messageSelected = c.kind == FindKind::Message ? c.selection : TextRange{};
        views.memoSelected = c.kind == FindKind::Memo ? c.selection : TextRange{};
        views.setKind(c.kind);
        views.field = c.string;
        views.ignoringCase = c.options.ignoreCase;
        views.comparison = int(c.options.comparison);
        views.scope = c.scope;
        alerts.clear();
        // The position before the search is kept so a miss within one board can be checked to have
        // moved nothing.
        const QString boardBefore = displayedId();
        const QString numberBefore = selectedNumber();
        c.backward ? find->findPrev() : find->findNext();
        if (!c.expected) {
            EXPECT_EQ(alerts.beeps(), 1);
            ASSERT_EQ(alerts.alerts().size(), 1);
            EXPECT_EQ(alerts.alerts()[0].title, uiText(u"NotFindTitle"));
            EXPECT_EQ(alerts.alerts()[0].message,
                      uiText(u"NotFindMessage1") + c.string + uiText(u"NotFindMessage2"));
            // The selection is checked unchanged only for scopes below 2.
            if (c.scope < 2) {
                EXPECT_EQ(displayedId(), boardBefore);
                EXPECT_EQ(selectedNumber(), numberBefore);
            }
            continue;
        }
        EXPECT_EQ(alerts.beeps(), 0);
        EXPECT_EQ(displayedId(), c.expected->board);
        EXPECT_EQ(selectedNumber(), c.expected->number);
        // A hit leaves exactly one message row selected.
        EXPECT_EQ(browser->selectedMessageRows().size(), 1);
        if (c.expected->range) {
            // The range is read from the view that the searched kind uses.
            const TextRange got = c.kind == FindKind::Memo ? views.memoSelected : views.messageSelected;
            EXPECT_EQ(got, *c.expected->range);
        }
    }
}

TEST_F(FindLoops, EdgeCases)
{
    runEdgeCases();
}

// The same searches with the search index: the same hits.
TEST_F(FindLoops, EdgeCasesWithTheIndex)
{
    useIndex();
    runEdgeCases();
}

// With the index a search goes straight to the board of the next hit; without, it shows every
// board on the way, as the board tree walk does.
TEST_F(FindLoops, TheIndexSkipsTheBoardsInBetween)
{
    // Without the index the walk signals rows 2, 3 and 4, forum row included; with it only row 4.
    // useIndex runs in the second pass only, so the first one walks the tree.
    for (bool indexed : {false, true}) {
        if (indexed)
            useIndex();
        // a4 is selected at row 3 of board a, and abcd occurs only in c1.
        select(1, 3);
        QSignalSpy boards(browser.get(), &BoardBrowser::boardRowSelected);
        views.field = u"abcd"_s;
        find->findNext();
        EXPECT_EQ(displayedId(), u"c"_s);
        QList<int> rows;
        for (const QList<QVariant>& signal : boards)
            rows.append(signal.at(0).toInt());
        EXPECT_EQ(rows, indexed ? (QList<int>{4}) : (QList<int>{2, 3, 4}));
    }
}

TEST_F(FindLoops, RepeatedNextVisitsEveryHitInTurn)
{
    select(1, 0);
    views.field = u"ab"_s;
    QStringList visited;
    // At most 12 steps, stopping at the first beep, the miss after c1. From a1 with nothing
    // selected, ab is found at 3 and 7 in a1, 0 in a3, 5, 7 and 9 in a4, 10 in b1 and 0 in c1; the
    // texts of a2 and b2 hold no ab.
    for (int i = 0; i < 12 && alerts.beeps() == 0; ++i) {
        find->findNext();
        if (alerts.beeps() == 0)
            visited.append(displayedId() + u':' + selectedNumber() + u'@' +
                           QString::number(views.messageSelected.location));
    }
    EXPECT_EQ(visited, (QStringList{u"a:1@3"_s, u"a:1@7"_s, u"a:3@0"_s, u"a:4@5"_s, u"a:4@7"_s, u"a:4@9"_s,
                                    u"b:1@10"_s, u"c:1@0"_s}));
}

TEST_F(FindLoops, HistoryAndSearchString)
{
    // With the panel key, each search takes the field's string and adds it to the history once, so
    // the second abc adds nothing.
    views.panelIsKey = true;
    for (const QString& s : {u"abc"_s, u"abc"_s, u"xyz"_s}) {
        views.field = s;
        find->findNext();
    }
    EXPECT_EQ(find->kensakuMojiretsuArray(), (QStringList{u"abc"_s, u"xyz"_s}));
    EXPECT_EQ(find->numberOfItemsInComboBox(), 2);
    EXPECT_EQ(find->comboBoxObjectValueForItemAtIndex(1), u"xyz"_s);
    views.field = u"typed"_s;
    // Bringing the panel forward replaces the typed text with the history's first entry, abc, and
    // counts one ordering.
    find->orderFrontMyFindPanel();
    EXPECT_EQ(views.field, u"abc"_s);
    EXPECT_EQ(views.orderedFront, 1);

    // From the main window (panel not key) the last string is searched again, the field and
    // the history untouched.
    select(1, 0);
    views.panelIsKey = false;
    views.field = u"ignored"_s;
    views.setKind(FindKind::Title);
    alerts.clear();
    // Not key: the search reuses the stored xyz, which no title holds, hence the one beep.
    find->findNext();
    EXPECT_EQ(find->kensakuString(), u"xyz"_s);
    EXPECT_EQ(find->kensakuMojiretsuArray().size(), 2);
    EXPECT_EQ(alerts.beeps(), 1);
}

TEST_F(FindLoops, EmptyStringOrUnknownKindDoNothing)
{
    select(1, 0);
    // A null field makes both directions return at once.
    views.field = QString();
    find->findNext();
    find->findPrev();
    views.field = u"abc"_s;
    // A kind the controller does not know also does nothing.
    views.kind = u"Something else"_s;
    find->findNext();
    EXPECT_EQ(alerts.beeps(), 0);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_EQ(selectedNumber(), u"1"_s);
    // Nothing was searched, so nothing entered the history.
    EXPECT_TRUE(find->kensakuMojiretsuArray().isEmpty());
}
