// A reply from the MyDesk log, end to end against the simulated service: a patrol brings the
// MyDesk messages into the MyDesk log, the user answers one from the MyDesk message editor and
// saves it, and the next patrol delivers it to the sender's MyDesk. A queued MyDesk file
// without a member ID is named among that patrol's failures and stays in Post.

#include "app/logcut/LogCutRun.h"
#include "comm/CommunicationRun.h"
#include "comm/QueuedFiles.h"
#include "forumsim/ForumSimProcess.h"
#include "store/CommunicationSettingsFolder.h"
#include "ui/EditorFixture.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/compose/MyDeskMessageEditorCntl.h"
#include "ui/compose/MyDeskMessageEditorWindow.h"
#include "uitexts/UiTexts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

class MyDeskReplyPatrol : public EditorFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.start()) << m_sim.errorText().toStdString();
        // Only curl's environment leads the client to the simulator.
        qputenv("CURL_HOME", m_sim.curlHome().toLocal8Bit());
        curlPath = u"/usr/bin/curl"_s;
        // The MyDesk files are sent one after another without the usual half-minute between.
        preferences->set(Pref::HatsugenIntervalTime, 0.2);
        EditorFixture::SetUp();
        CommunicationSettings settings;
        settings.isMyDeskMessageAccess = true;
        ASSERT_TRUE(CommunicationSettingsFolder(DataFolder(data).accessPath()).write(u"MyDesk"_s, settings));
        controller->account().setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"neko-pass1"_s);
    }
    void TearDown() override
    {
        EditorFixture::TearDown();
        qunsetenv("CURL_HOME");
    }

    MyDeskMessageEditorCntl& desk() { return controller->editors()->myDeskMessageEditorController(); }
    MyDeskMessageEditorWindow& deskWindow() { return desk().window(); }

    // A patrol from the communication panel, through the log cutting that follows it.
    void patrol()
    {
        CommunicationWindows* windows = controller->communication();
        ASSERT_NE(windows, nullptr);
        QSignalSpy cutEnded(&windows->logCut(), &LogCutRun::logCutEnded);
        controller->orderFrontTsuushinPanel();
        CommunicationPanelWindow& panel = windows->panel();
        ASSERT_TRUE(panel.isVisible());
        ASSERT_EQ(panel.selectedSettingsName(), u"MyDesk"_s);
        QTest::mouseClick(panel.findChild<QPushButton*>(u"tsuushinJunkaiButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(cutEnded.count(), 1, 120000);
    }

    // The texts of a member's MyDesk on the service, with their senders: "from: text" (line
    // breaks as "\n"; a form sends them as CR LF).
    QStringList myDeskOf(const QString& member) const
    {
        QStringList texts;
        for (const QJsonValue& value : m_sim.adminGet(u"/mydesk/"_s + member).value(u"inbox"_s).toArray()) {
            QString text = value[u"text"_s].toString();
            text.replace(u"\r\n"_s, u"\n"_s);
            texts.append(value[u"from"_s].toString() + u": "_s + text);
        }
        return texts;
    }

    ForumSimProcess m_sim;
};

TEST_F(MyDeskReplyPatrol, AReplyFromTheMyDeskLogReachesTheSendersMyDesk)
{
    patrol();
    const RunReport& report = controller->communication()->run().report();
    ASSERT_FALSE(report.hasFailures()) << report.failureLines().toStdString();
    ASSERT_TRUE(controller->showBoardMessage(u"message"_s, QString()));
    const MessageListModel& log = controller->browser().list();
    int row = 0;
    while (row < log.size() && !log.recordAt(row).contents().contains(u"オフ会のお知らせ"_s))
        ++row;
    ASSERT_LT(row, log.size()) << "はなこ's message is in the MyDesk log";
    controller->browser().selectMessageRow(row, Reveal::Centred);
    controller->browser().clickMessageTitleTable();

    ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    EXPECT_EQ(deskWindow().idTextField()->text(), u"TAV00002"_s);
    EXPECT_EQ(deskWindow().nameTextField()->text(), u"はなこ"_s);
    commitText(deskWindow().contentsTextView(), u"Re:オフ会のお知らせ\n喜んで参加します。"_s);
    deskWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&deskWindow()));
    ASSERT_TRUE(menu(u"FileSaveMenuTitle"_s));
    ASSERT_TRUE(alerts.alerts().isEmpty()) << alerts.alerts().first().message.toStdString();
    ASSERT_EQ(postNames().size(), 1);
    const QString reply = postNames().first();
    deskWindow().close();

    // A file queued elsewhere without a member ID, and one whose ID is a name.
    const QString post = DataFolder(data).postPath();
    writeMyDeskMessage(post, u"message.0101000001"_s, QString(), u"宛先なし"_s);
    writeMyDeskMessage(post, u"message.0101000002"_s, u"はなこ"_s, u"名前宛て"_s);

    patrol();
    EXPECT_TRUE(myDeskOf(u"TAV00002"_s).contains(u"TAV00001: Re:オフ会のお知らせ\n喜んで参加します。"_s))
        << myDeskOf(u"TAV00002"_s).join(u" | "_s).toStdString();
    EXPECT_FALSE(QFileInfo::exists(post + u'/' + reply)) << "sent, it leaves Post";
    EXPECT_TRUE(QFileInfo::exists(DataFolder(data).sentMessagesPath() + u'/' + reply));

    // The two others are the patrol's failures, each named with why, and stay in Post.
    const QList<RunReport::Failure>& failures = controller->communication()->run().report().failures();
    ASSERT_EQ(failures.size(), 2) << controller->communication()->run().report().failureLines().toStdString();
    EXPECT_TRUE(failures[0].item.contains(u"message.0101000001"_s)) << failures[0].item.toStdString();
    EXPECT_EQ(failures[0].reason, uiText(u"RunReasonNoMemberID"));
    EXPECT_TRUE(failures[1].item.contains(u"message.0101000002"_s)) << failures[1].item.toStdString();
    EXPECT_EQ(failures[1].reason, uiText(u"RunReasonInvalidMemberID").arg(u"はなこ"_s));
    EXPECT_EQ(postNames(), (QStringList{u"message.0101000001"_s, u"message.0101000002"_s}));
    for (const QString& member : {u"TAV00002"_s, u"TAV00001"_s})
        EXPECT_FALSE(myDeskOf(member).join(u'\n').contains(u"名前宛て"_s));
}

} // namespace
} // namespace tavrel::test
