// End to end: a comment written in the message editor is queued in Post, posted by the next
// patrol against the simulated service (the real curl), and comes back in the board's log
// after the log cutting (the real tavrelsplit), as a comment on the message it answers.

#include "app/browse/BoardTreeModel.h"
#include "app/browse/KaigishitsuItem.h"
#include "app/logcut/LogCutRun.h"
#include "comm/CommunicationRun.h"
#include "forumsim/ForumSimProcess.h"
#include "store/BoardLogFile.h"
#include "store/CommunicationSettingsFolder.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/compose/EditorWindows.h"
#include "ui/compose/MessageEditor.h"
#include "ui/compose/MessageEditorWindow.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

// Runs one comment from the editor through a real patrol and back into the log. SetUp starts the
// simulator, aims curl at it, writes a "Demo" setting that patrols one board, then starts the
// controller and shows its window. The test calls patrol() once so the log has messages to answer,
// and records the log's size. It then writes a comment through an input method commit and checks
// the file queued in Post. A second patrol() posts the comment, and boardLog() reads the log back
// to compare the new record with the message it answers.
class CommentFromEditor : public ControllerFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body and reports the simulator's own error text.
        ASSERT_TRUE(m_sim.start()) << m_sim.errorText().toStdString();
        // curl reads its per-user configuration from CURL_HOME, so the curl run by the patrol gets
        // the simulator's configuration.
        qputenv("CURL_HOME", m_sim.curlHome().toLocal8Bit());
        curlPath = u"/usr/bin/curl"_s;
        data = makeDataFolder();
        // The posted comment carries this handle as its name, as checked at the end.
        preferences->set(Pref::HandleName, u"ねこ太郎"_s);
        CommunicationSettings settings;
        PatrolEntry entry;
        entry.bbsID = u"neko01"_s;
        entry.jushinURL = u"http://nbbs-a.example.com/nbbin/nb_wrent/"_s;
        // The URL format is built from the receive URL and the board ID, so both must be set
        // first.
        entry.urlFormat = PatrolEntry::makeUrlFormat(entry.jushinURL, entry.bbsID);
        entry.readALL = u"YES"_s;
        entry.lastXMessage = u"100"_s;
        settings.junkaiArray.append(entry);
        // The settings go to disk under "Demo" before start(), and patrol() later runs them.
        ASSERT_TRUE(CommunicationSettingsFolder(DataFolder(data).accessPath()).write(u"Demo"_s, settings));
        ASSERT_TRUE(start());
        // The account can only be set after start() has created the controller.
        controller->account().setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"neko-pass1"_s);
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }
    void TearDown() override
    {
        // Tears SetUp down in reverse: the controller goes before CURL_HOME is unset.
        controller.reset();
        qunsetenv("CURL_HOME");
    }

    // A patrol with "Demo" and the log cutting after it; false when either failed.
    bool patrol()
    {
        CommunicationWindows* windows = controller->communication();
        // Both spies exist before the patrol starts, so neither end signal can be missed.
        QSignalSpy runEnded(&windows->run(), &CommunicationRun::runEnded);
        QSignalSpy cutEnded(&windows->logCut(), &LogCutRun::logCutEnded);
        controller->orderFrontTsuushinPanel();
        windows->run().tsuushinJunkai();
        if (!QTest::qWaitFor(
                [&] {
                    // A failed run ends the wait at once, since no log cutting follows it;
                    // otherwise the wait lasts until the cutting ends.
                    return cutEnded.count() == 1 ||
                           (runEnded.count() == 1 && !runEnded.first().at(0).toBool());
                },
                120000))
            return false;
        // Success needs one run end whose first argument is true and one cutting end.
        return runEnded.count() == 1 && runEnded.first().at(0).toBool() && cutEnded.count() == 1;
    }

    BoardLogFile boardLog() const
    {
        // A missing or unreadable log reads as an empty BoardLogFile, so the size checks fail
        // instead of stopping the test.
        return BoardLogFile::read(DataFolder(data).warehousePath() + u"/neko01"_s).value_or(BoardLogFile());
    }

    ForumSimProcess m_sim;
    QString data;
};

TEST_F(CommentFromEditor, ACommentWrittenInTheEditorComesBackInTheBoardsLog)
{
    // The first patrol only fills the log, so there is a message to comment on.
    ASSERT_TRUE(patrol());
    // gtest evaluates the streamed message only on failure, so first() is read only when the list
    // holds an alert.
    ASSERT_TRUE(alerts.alerts().isEmpty()) << alerts.alerts().first().message.toStdString();
    // The comment must add exactly one record to this count.
    const qsizetype before = boardLog().body().size();
    ASSERT_GT(before, 2);

    // The user opens the board, chooses its last message and writes a comment.
    ASSERT_TRUE(controller->showBoardMessage(u"neko01"_s, QString()));
    const MessageListModel& list = controller->browser().list();
    // The last row is the message answered; its number and title are kept for the checks after the
    // second patrol.
    const int row = list.size() - 1;
    const QString commented = list.recordAt(row).number();
    const QString commentedTitle = list.recordAt(row).title();
    controller->browser().selectMessageRow(row, Reveal::Centred);
    controller->browser().clickMessageTitleTable();
    MessageEditor& editor = controller->editors()->messageEditor();
    editor.orderCommentMessageEditor();
    ASSERT_TRUE(editor.window().isVisible());
    QPlainTextEdit* body = editor.window().contentsText();
    body->setFocus();
    // An empty preedit with a commit string inserts the text as if committed by an input method,
    // not typed key by key.
    QInputMethodEvent compose(QString(), {});
    // The half-width katakana at the end must come back full-width in the log.
    compose.setCommitString(u"エディタからのコメントです。ﾈｺ"_s);
    QApplication::sendEvent(body, &compose);
    ASSERT_TRUE(editor.saveMessageEditorContents());
    editor.window().close();
    const QStringList queued = QDir(DataFolder(data).postPath()).entryList(QDir::Files);
    // Only the comment is queued, and its name starts with the board ID, a dot, the answered
    // number and a dash.
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued.first().startsWith(u"neko01." + commented + u'-')) << queued.first().toStdString();

    // The next patrol posts it, fetches it back and cuts it into the log.
    ASSERT_TRUE(patrol());
    EXPECT_TRUE(alerts.alerts().isEmpty()) << alerts.alerts().first().message.toStdString();
    // After posting, Post is empty and Sent Messages holds the same file names.
    EXPECT_TRUE(QDir(DataFolder(data).postPath()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QDir(DataFolder(data).sentMessagesPath()).entryList(QDir::Files), queued);

    const BoardLogFile log = boardLog();
    EXPECT_EQ(log.body().size(), before + 1);
    const MessageRecord& comment = log.body().last();
    // The half-width ﾈｺ typed above appears as full-width ネコ in the posted contents.
    EXPECT_TRUE(comment.contents().contains(u"エディタからのコメントです。ネコ"_s))
        << comment.contents().toStdString();
    // comment() holds the number of the message answered.
    EXPECT_EQ(comment.comment(), commented);
    EXPECT_EQ(comment.name(), u"ねこ太郎"_s);
    // The editor proposed Re: plus the answered title.
    EXPECT_EQ(comment.title(), u"Re:"_s + commentedTitle);
    // The new record's number equals the last number the simulator assigned on that board, read
    // through its admin interface.
    EXPECT_EQ(comment.number(),
              QString::number(m_sim.adminGet(u"/boards/neko01"_s).value(u"lastNumber"_s).toInt()));
}

} // namespace
} // namespace tavrel::test
