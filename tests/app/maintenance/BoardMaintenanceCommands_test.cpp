// The board maintenance commands ask before they act (Cancel is the default), count what
// really changed, field by field, and never report a change that did not reach the file.

#include "app/BrowserTestSupport.h"
#include "app/maintenance/BoardMaintenanceCommands.h"
#include "store/ServiceHosts.h"
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// Fixed moment handed to readFieldsAgain; the reextraction fills incomplete dates from it, so the
// counts do not depend on the clock.
const QDateTime now(QDate(2005, 3, 17), QTime(8, 9, 30));
// Comment link placed after a message body; the cases count it under comment addresses.
const QString link = u"http://nbbs-a.example.com/nbbin/nb_wrent_cm/BRD01/wr_add=f1/wr_sq=2?m=c"_s;

class BoardMaintenanceCommandsTest : public BrowserFixture
{
protected:
    // Board BRD01 with `contents` as the stored markup of its messages 1, 2, ...
    QString boardWith(const QStringList& contents)
    {
        // One message per entry, numbered from 1, so body index i holds contents[i].
        QList<Msg> msgs;
        for (qsizetype i = 0; i < contents.size(); ++i)
            msgs.append({QString::number(i + 1)});
        const QString path = board(u"BRD01"_s, u"forum"_s, msgs);
        BoardLogFile file = readBoard(path);
        // board() stores its own contents first; they are overwritten by index, which relies on
        // the body keeping the order of `msgs`.
        for (qsizetype i = 0; i < contents.size(); ++i)
            file.body()[i].setContents(contents[i]);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value; a failed write still lets the case report its other mismatches.
        EXPECT_TRUE(file.write(path));
        return path;
    }

    // Each call builds fresh commands on the fixture's browser, default service hosts and alert
    // recorder; the callback counts how often the board is shown again.
    BoardMaintenanceCommands commands()
    {
        return BoardMaintenanceCommands(*browser, ServiceHosts(ServiceConfiguration()), alerts,
                                        [this] { ++shownAgain; });
    }

    // Alert messages in the order they were raised, questions and reports alike.
    QStringList messages() const
    {
        QStringList texts;
        for (const AlertRequest& alert : alerts.alerts())
            texts.append(alert.message);
        return texts;
    }

    // Times the shown-again callback ran; reset per case because one fixture serves every case of
    // a test.
    int shownAgain = 0;
};

TEST_F(BoardMaintenanceCommandsTest, ReadingAgainCountsEachFieldThatChanged)
{
    // The records as written hold "name N", "title N" and 2004-05-12 13:0N.
    struct Case
    {
        const char* what;
        QStringList contents;
        // changed messages, names, dates, titles, comment addresses
        QList<int> counts;
    };
    // Third case worked through: message 1's date equals its stored 13:01 and changes nothing,
    // message 2 gets 1999 and message 3 a new title, so 2 messages change, with 1 date and 1
    // title.
    const Case cases[] = {
        {"a name", {u"<!-- NN B -->猫<!-- NN E -->"_s, u"plain"_s}, {1, 1, 0, 0, 0}},
        {"the same name", {u"<!-- NN B -->name 1<!-- NN E -->"_s}, {0, 0, 0, 0, 0}},
        {"a date and a title",
         {u"<!-- DAT B -->2004/05/12 13:01<!-- DAT E -->"_s,
          u"<!-- DAT B -->1999/01/02 03:04<!-- DAT E -->"_s, u"<!-- TI B -->new<!-- TI E -->"_s},
         {2, 0, 1, 1, 0}},
        {"a comment address", {u"本文<!-- CON E --><a href=\""_s + link + u"\">c</a>"_s}, {1, 0, 0, 0, 1}},
        {"everything in one message",
         {u"<!-- TI B -->t<!-- TI E --><!-- NN B -->n<!-- NN E --><!-- DAT B -->2001/2/3 4:05<!-- DAT E -->"
          u"<!-- CON E --><a href=\""_s +
          link + u"\">c</a>"_s},
         {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = boardWith(c.contents);
        start();
        // Alerts and the counter are cleared after start(), so only this case's command is
        // counted.
        alerts.clear();
        shownAgain = 0;
        const QByteArray before = readFile(path);
        // Alternate is the answer that goes ahead; without it the default Cancel would stop the
        // command.
        alerts.queueAnswer(AlertAnswer::Alternate);
        // True reports that the user went ahead, even when nothing changes, as in the second case.
        EXPECT_TRUE(commands().readFieldsAgain(now));
        // The board is shown again once after going ahead, whether or not anything changed.
        EXPECT_EQ(shownAgain, 1);
        // Alerts name the board by id, a colon and its title.
        const QString name = u"BRD01:title of BRD01"_s;
        const QString total = QString::number(c.contents.size());
        // With no changed message only the total is reported; otherwise the report takes the
        // changed count, the total and then the four field counts in the order of `counts`.
        const QString told = c.counts[0] == 0
                                 ? uiText(u"RefindMessengerNameNothingMessage").arg(name, total)
                                 : uiText(u"RefindMessengerNameDoneMessage")
                                       .arg(name, QString::number(c.counts[0]), total,
                                            QString::number(c.counts[1]), QString::number(c.counts[2]),
                                            QString::number(c.counts[3]), QString::number(c.counts[4]));
        // Exactly two alerts: the question, then the report.
        EXPECT_EQ(messages(),
                  (QStringList{uiText(u"RefindMessengerNameAlertMessage").arg(name, total), told}));
        // Only a board that changed is written.
        EXPECT_EQ(readFile(path) == before, c.counts[0] == 0);
    }
}

TEST_F(BoardMaintenanceCommandsTest, CancelChangesNothingAndShowsNothingAgain)
{
    const QString path = boardWith({u"<!-- NN B -->猫<!-- NN E -->"_s});
    start();
    const QByteArray before = readFile(path);
    // No answer queued: the default button, which is Cancel.
    EXPECT_FALSE(commands().readFieldsAgain(now));
    // clearBoardTitle asks as well and likewise stops on Cancel.
    EXPECT_FALSE(commands().clearBoardTitle());
    // One question per command and no report after either.
    ASSERT_EQ(alerts.alerts().size(), 2);
    for (const AlertRequest& alert : alerts.alerts())
        EXPECT_EQ(alert.buttons.value(0), uiText(u"CancelButton"));
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(shownAgain, 0);
    // The record shown in the list keeps its stored name, so the refused reextraction left the
    // display alone as well.
    EXPECT_EQ(list.recordAt(0).name(), u"name 1"_s);
}

TEST_F(BoardMaintenanceCommandsTest, AFailedSaveIsNotReportedAsDone)
{
    const QString path = boardWith({u"<!-- NN B -->猫<!-- NN E -->"_s});
    start();
    // The file's place is taken by a folder, so the save cannot replace it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    alerts.queueAnswer(AlertAnswer::Alternate);
    // True means the user went ahead; the failed save is told by its own alert, not by the return
    // value.
    EXPECT_TRUE(commands().clearBoardTitle());
    alerts.queueAnswer(AlertAnswer::Alternate);
    EXPECT_TRUE(commands().readFieldsAgain(now));
    // Asked twice, told twice why the board could not be saved, and nothing reported as done.
    QStringList titles;
    for (const AlertRequest& alert : alerts.alerts())
        titles.append(alert.title);
    EXPECT_EQ(titles,
              (QStringList{uiText(u"DeleteKaigishitsuNameAlertTitle"), uiText(u"SaveKaigishitsuErrorTitle"),
                           uiText(u"RefindMessengerNameAlertTitle"), uiText(u"SaveKaigishitsuErrorTitle")}));
    // The board is still shown again after each confirmed command, failed save or not.
    EXPECT_EQ(shownAgain, 2);
}

TEST_F(BoardMaintenanceCommandsTest, ABoardWithoutATitleIsToldSoWithoutAsking)
{
    const QString path = boardWith({u"plain"_s});
    BoardLogFile file = readBoard(path);
    // An empty title is the case the command checks before it asks anything.
    file.header().setKaigishitsuName(QString());
    ASSERT_TRUE(file.write(path));
    start();
    const QByteArray before = readFile(path);
    // False and no question: a single report naming the board by id alone, since it has no title.
    EXPECT_FALSE(commands().clearBoardTitle());
    EXPECT_EQ(messages(), QStringList{uiText(u"DeleteKaigishitsuNameNothingMessage").arg(u"BRD01"_s)});
    EXPECT_EQ(readFile(path), before);
}

} // namespace
