// Marking a message read once it was shown long enough, with a timer fired by hand: only
// when the preference is on, only the message still shown from the same board, and counted.

#include "app/BrowserTestSupport.h"
#include "app/browse/OneShotTimer.h"
#include "app/browse/ReadAfterShown.h"
#include "support/QtPrinters.h"

#include <functional>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class FakeOneShotTimer : public OneShotTimer
{
public:
    void start(std::chrono::milliseconds delay) override
    {
        this->delay = delay;
        active = true;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // The time is up, if the timer still runs.
    void fire()
    {
        if (!active)
            return;
        active = false;
        timedOut();
    }

    std::chrono::milliseconds delay{-1};
    bool active = false;
};

class ReadAfterShownTest : public BrowserFixture
{
protected:
    // Board a: message 1 read, 2 and 3 unread; board b: message 7 unread. Rows of the tree:
    // forum F, a, forum G, b.
    void startWith(bool on, int seconds = 5)
    {
        preferences.set(Pref::IsMarkReadAfterShown, on);
        preferences.set(Pref::MarkReadAfterShownSeconds, seconds);
        board(u"a"_s, u"F"_s, {{u"1"_s, u"0"_s, false}, {u"2"_s}, {u"3"_s}});
        board(u"b"_s, u"G"_s, {{u"7"_s}});
        start();
        auto owned = std::make_unique<FakeOneShotTimer>();
        timer = owned.get();
        reader = std::make_unique<ReadAfterShown>(*browser, *navigator, preferences, std::move(owned));
    }

    QString unread() const { return unreadNumbersOf(list.messageArray()).join(u','); }

    FakeOneShotTimer* timer = nullptr;
    std::unique_ptr<ReadAfterShown> reader;
};

TEST_F(ReadAfterShownTest, OnlyTheMessageShownAllTheTimeBecomesRead)
{
    struct Case
    {
        const char* what;
        bool on;
        // What the user does after message 2 was shown, before the time is up.
        std::function<void()> meanwhile;
        QString unreadAfter;
        int countAfter;
    };
    const QList<Case> cases = {
        {"shown long enough", true, [] {}, u"3"_s, 1},
        {"preference off", false, [] {}, u"2,3"_s, 2},
        {"another message shown", true, [this] { clickMessages({2}); }, u"2"_s, 1},
        {"a read message shown", true, [this] { clickMessages({0}); }, u"2,3"_s, 2},
        {"no message shown", true, [this] { clickMessages({}); }, u"2,3"_s, 2},
        {"preference turned off meanwhile", true,
         [this] { preferences.set(Pref::IsMarkReadAfterShown, false); }, u"2,3"_s, 2},
        {"another board and back", true,
         [this] {
             clickBoard(3);
             clickBoard(1);
         },
         // Entering a board shows its first message, which is read: nothing waits.
         u"2,3"_s, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.on);
        clickMessages({1});
        EXPECT_EQ(reader->isWaiting(), c.on);
        c.meanwhile();
        timer->fire();
        if (displayedId() != u"a"_s)
            clickBoard(1);
        EXPECT_EQ(unread(), c.unreadAfter);
        EXPECT_EQ(countOf(u"a"_s), c.countAfter);
    }
}

TEST_F(ReadAfterShownTest, TheCountLabelAndTheBoardFollowAndTheTimeIsThePreferences)
{
    startWith(true, 12);
    clickMessages({1});
    EXPECT_EQ(timer->delay, 12s);
    QSignalSpy labels(browser.get(), &BoardBrowser::countLabelChanged);
    timer->fire();
    ASSERT_EQ(labels.count(), 1);
    EXPECT_EQ(labels.last().at(0).toString(), browser->countLabelText());
    EXPECT_EQ(countOf(u"a"_s), 1);
    EXPECT_FALSE(list.data(list.index(1, 0), IsBoldRole).toBool());

    // The last unread message of board b: the board loses its unread count with it.
    clickBoard(3);
    clickMessages({0});
    timer->fire();
    EXPECT_EQ(countOf(u"b"_s), 0);
    EXPECT_FALSE(tree.data(tree.indexForRow(3), IsBoldRole).toBool());
}

TEST_F(ReadAfterShownTest, TheDelayIsClampedToItsRange)
{
    const struct
    {
        int stored;
        std::chrono::seconds delay;
    } cases[] = {{5, 5s},
                 {0, 0s},
                 {-3, 0s},
                 {ReadAfterShown::maxSeconds + 1, std::chrono::seconds(ReadAfterShown::maxSeconds)}};
    for (const auto& c : cases) {
        preferences.set(Pref::MarkReadAfterShownSeconds, c.stored);
        EXPECT_EQ(ReadAfterShown::delay(preferences), c.delay) << c.stored;
    }
}

} // namespace
