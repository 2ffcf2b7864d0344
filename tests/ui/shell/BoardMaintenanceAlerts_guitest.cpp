// The two board maintenance commands from the menu ask first, naming the board, with Cancel
// as the default answer, and afterwards say what really changed.

#include "support/QtPrinters.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// The fixture shows message 2 of board B1, so B1 is the displayed board that both menu commands
// act on. Board A1 exists alongside it.
class BoardMaintenanceAlerts : public ControllerFixture
{
protected:
    // Board B1 of three messages, whose second and third hold markup that differs from their
    // stored fields: two names, one title.
    void SetUp() override
    {
        makeDataFolder();
        board(u"A1"_s, u"forum"_s, {{u"1"_s}});
        m_path = board(u"B1"_s, u"forum"_s, {{u"1"_s}, {u"2"_s}, {u"3"_s}});
        // body()[1] and body()[2] are messages 2 and 3. Their markup is rewritten so that reading
        // the messages again finds new names in both and a new title in message 2.
        BoardLogFile file = readBoard(m_path);
        file.body()[1].setContents(
            u"<!-- NO B -->2<!-- NO E --><!-- TI B -->新しい題<!-- TI E --><!-- NN B -->猫<!-- NN E -->"_s);
        file.body()[2].setContents(u"<!-- NO B -->3<!-- NO E --><!-- TI B -->title 3<!-- TI E -->"
                                   u"<!-- NN B -->犬<!-- NN E -->"_s);
        ASSERT_TRUE(file.write(m_path));
        ASSERT_TRUE(start());
        ASSERT_TRUE(controller->showBoardMessage(u"B1"_s, u"2"_s));
    }

    // Menus are validated before the enabled check, so the check sees the state for the board now
    // displayed.
    void trigger(const QString& key)
    {
        QAction* item = controller->menus().action(key);
        ASSERT_NE(item, nullptr);
        controller->validateMenus();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    // An unreadable file yields empty bytes, which makes a before/after comparison fail rather
    // than crash.
    QByteArray fileBytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_path;
};

TEST_F(BoardMaintenanceAlerts, CancelIsTheDefaultAndLeavesTheBoardAsItWas)
{
    const QByteArray before = fileBytes();
    // Both commands are run against the same file bytes, which are taken once before the loop.
    for (const QString& command : {u"DeleteKaigishitsuNameMenuTitle"_s, u"RefindMessengerNameMenuTitle"_s}) {
        SCOPED_TRACE(command.toStdString());
        alerts.clear();
        // No answer queued: the fake answers with the default button.
        trigger(command);
        ASSERT_EQ(alerts.alerts().size(), 1);
        const AlertRequest& question = alerts.alerts().constFirst();
        EXPECT_TRUE(question.message.contains(u"B1:title of B1"_s)) << question.message.toStdString();
        ASSERT_EQ(question.buttons.size(), 2);
        // Cancel is the first of the two buttons; with no answer queued it is the one taken, so
        // the file and the displayed title stay unchanged.
        EXPECT_EQ(question.buttons.constFirst(), uiText(u"CancelButton"));
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(controller->browser().displayedBoard()->kaigishitsuTitle(), u"B1:title of B1"_s);
    }
}

TEST_F(BoardMaintenanceAlerts, ReadingAgainReportsTheFieldsThatChanged)
{
    // The Alternate answer is the one that goes ahead with the command.
    alerts.queueAnswer(AlertAnswer::Alternate);
    trigger(u"RefindMessengerNameMenuTitle"_s);
    const BoardLogFile saved = readBoard(m_path);
    EXPECT_EQ(saved.body()[1].name(), u"猫"_s);
    EXPECT_EQ(saved.body()[1].title(), u"新しい題"_s);
    EXPECT_EQ(saved.body()[2].name(), u"犬"_s);
    EXPECT_EQ(saved.body()[2].title(), u"title 3"_s);
    EXPECT_EQ(controller->browser().displayedBoard()->kaigishitsuID(), u"B1"_s);
    EXPECT_EQ(controller->browser().list().recordAt(1).name(), u"猫"_s);

    // Asked, then told: two of three messages, two names and one title.
    ASSERT_EQ(alerts.alerts().size(), 2);
    EXPECT_EQ(alerts.alerts()[1].message,
              uiText(u"RefindMessengerNameDoneMessage")
                  .arg(u"B1:title of B1"_s, u"2"_s, u"3"_s, u"2"_s, u"0"_s, u"1"_s, u"0"_s));

    // Nothing left to change: said so, and the file is not written again.
    const QByteArray before = fileBytes();
    alerts.clear();
    alerts.queueAnswer(AlertAnswer::Alternate);
    trigger(u"RefindMessengerNameMenuTitle"_s);
    // The command still asks first and then reports, but the report counts the three messages read
    // and the file bytes do not change.
    ASSERT_EQ(alerts.alerts().size(), 2);
    EXPECT_EQ(alerts.alerts()[1].message,
              uiText(u"RefindMessengerNameNothingMessage").arg(u"B1:title of B1"_s, u"3"_s));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(BoardMaintenanceAlerts, ClearingTheTitleSaysSoAndASecondClearFindsNothing)
{
    alerts.queueAnswer(AlertAnswer::Alternate);
    trigger(u"DeleteKaigishitsuNameMenuTitle"_s);
    // The title is emptied, but its header field stays present rather than being removed.
    EXPECT_EQ(readBoard(m_path).header().kaigishitsuName(), QString());
    EXPECT_TRUE(readBoard(m_path).header().contains(BoardLogHeader::KaigishitsuName));
    EXPECT_EQ(controller->browser().displayedBoard()->kaigishitsuID(), u"B1"_s);
    ASSERT_EQ(alerts.alerts().size(), 2);
    EXPECT_EQ(alerts.alerts()[1].message,
              uiText(u"DeleteKaigishitsuNameDoneMessage").arg(u"B1:title of B1"_s));

    alerts.clear();
    // No answer is queued, yet only one alert appears: with no title left there is no question,
    // just a message naming the board by ID alone.
    trigger(u"DeleteKaigishitsuNameMenuTitle"_s);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts()[0].message, uiText(u"DeleteKaigishitsuNameNothingMessage").arg(u"B1"_s));
}

} // namespace
