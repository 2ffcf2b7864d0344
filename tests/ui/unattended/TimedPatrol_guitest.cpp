// The timed patrol in the running program, with a minute shortened to a tenth of a second:
// switched on in its window, it patrols the simulated service through the real curl and
// tavrelsplit on its own, keeps the reader's place, skips turns while a run is busy or a
// message has unsaved changes, never raises a modal alert, and stops when switched off.

#include "app/browse/KaigishitsuItem.h"
#include "app/unattended/TimedPatrol.h"
#include "comm/QueuedFiles.h"
#include "forumsim/ForumSimProcess.h"
#include "store/CommunicationSettingsFolder.h"
#include "support/QtPrinters.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/compose/EditorWindows.h"
#include "ui/compose/MessageEditor.h"
#include "ui/compose/MessageEditorWindow.h"
#include "ui/unattended/TimedPatrolBox.h"
#include "ui/unattended/TimedPatrolDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace tavrel::test {
namespace {

class TimedPatrolWindow : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.start()) << m_sim.errorText().toStdString();
        qputenv("CURL_HOME", m_sim.curlHome().toLocal8Bit());
        curlPath = QStringLiteral("/usr/bin/curl");
        timedPatrolMinute = 100ms;

        const QString data = makeDataFolder();
        // The before-procedure holds the run while the file "hold" exists.
        hold = dir.filePath(QStringLiteral("hold"));
        holding = dir.filePath(QStringLiteral("holding"));
        CommunicationSettings settings;
        settings.beforeProcedure =
            writeScript(dir.filePath(QStringLiteral("before.sh")),
                        "if [ -e '" + hold.toLocal8Bit() + "' ]; then touch '" + holding.toLocal8Bit() +
                            "'; while [ -e '" + hold.toLocal8Bit() + "' ]; do sleep 0.05; done; fi");
        for (const char* id : {"neko01", "ryori01"}) {
            PatrolEntry entry;
            entry.bbsID = QString::fromLatin1(id);
            entry.jushinURL = QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent/");
            entry.urlFormat = PatrolEntry::makeUrlFormat(entry.jushinURL, entry.bbsID);
            entry.readALL = QStringLiteral("YES");
            entry.lastXMessage = QStringLiteral("100");
            settings.junkaiArray.append(entry);
        }
        ASSERT_TRUE(CommunicationSettingsFolder(DataFolder(data).accessPath())
                        .write(QStringLiteral("Demo"), settings));

        ASSERT_TRUE(start());
        controller->account().setNiftyIDAndPasswordForTemp(QStringLiteral("TAV00001"),
                                                           QStringLiteral("neko-pass1"));
        controller->window().resize(1000, 700);
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }
    void TearDown() override
    {
        QFile::remove(hold);
        controller.reset();
        qunsetenv("CURL_HOME");
    }

    TimedPatrol& timed() { return controller->communication()->timedPatrol(); }
    int boardRow(const QString& id) const
    {
        const BoardTreeModel& tree = controller->browser().tree();
        for (int row = 0; row < tree.flatRowCount(); ++row) {
            const KaigishitsuItem* item = tree.boardAtRow(row);
            if (item && item->kaigishitsuID() == id)
                return row;
        }
        return -1;
    }

    ForumSimProcess m_sim;
    QString hold;
    QString holding;
};

TEST_F(TimedPatrolWindow, RunsOnItsOwnSkipsTurnsWhileBusyAndStopsWhenSwitchedOff)
{
    EXPECT_FALSE(timed().isScheduled()) << "off by default";
    QSignalSpy started(&timed(), &TimedPatrol::runStarted);
    QSignalSpy finished(&timed(), &TimedPatrol::runFinished);
    QSignalSpy skipped(&timed(), &TimedPatrol::turnSkipped);

    // Switched on in its window, from the Operations menu.
    QAction* item = controller->menus().action(QStringLiteral("TimedJunkaiMenuTitle"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    TimedPatrolDialog* dialog = controller->communication()->timedPatrolDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    TimedPatrolBox& box = dialog->box();
    EXPECT_EQ(box.settingsPopUp()->currentText(), QStringLiteral("Demo"));
    box.intervalBox()->setValue(1);
    box.enabledCheck()->click();
    EXPECT_TRUE(preferences->get(Pref::IsTimedJunkai));
    EXPECT_EQ(preferences->get(Pref::TimedJunkaiSetteiName), QStringLiteral("Demo"));
    ASSERT_TRUE(timed().isScheduled());

    // The first turn fetches both boards into the tree.
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 120000);
    EXPECT_TRUE(finished.first().at(0).toBool());
    ASSERT_GE(boardRow(QStringLiteral("ryori01")), 0);
    EXPECT_GE(boardRow(QStringLiteral("neko01")), 0);

    // A run is held in its before-procedure, and the turns meanwhile wait. The reader is on the
    // second board's tenth message.
    QFile(hold).open(QIODevice::WriteOnly);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(holding), 120000);
    ASSERT_TRUE(timed().isRunning());
    ASSERT_TRUE(controller->showBoardMessage(QStringLiteral("ryori01"), QStringLiteral("110")));
    ASSERT_EQ(controller->browser().list().recordAt(controller->browser().selectedMessageRow()).number(),
              QStringLiteral("110"));
    EXPECT_TRUE(controller->communication()->panel().isVisible()) << "the panel shows the run";
    const qsizetype runs = started.size();
    skipped.clear();
    QTRY_VERIFY_WITH_TIMEOUT(skipped.size() >= 2, 10000);
    EXPECT_EQ(started.size(), runs);
    EXPECT_THAT(skipped.first().at(0).toString().toStdString(), ::testing::HasSubstr("patrol"));
    const qsizetype done = finished.size();
    QFile::remove(hold);
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() > done, 120000);
    EXPECT_TRUE(finished.constLast().at(0).toBool());
    // The log cutting put the reader back where they were.
    const KaigishitsuItem* shown = controller->browser().displayedBoard();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kaigishitsuID(), QStringLiteral("ryori01"));
    const int message = controller->browser().selectedMessageRow();
    ASSERT_GE(message, 0);
    EXPECT_EQ(controller->browser().list().recordAt(message).number(), QStringLiteral("110"));

    // A message with unsaved changes holds the turns too.
    QTRY_VERIFY_WITH_TIMEOUT(!timed().isRunning(), 120000);
    MessageEditor& editor = controller->editors()->messageEditor();
    editor.orderMessageEditor();
    QTest::keyClicks(editor.window().contentsText(), QStringLiteral("draft"));
    ASSERT_TRUE(editor.isEdited());
    QTRY_VERIFY_WITH_TIMEOUT(!timed().isRunning(), 120000);
    skipped.clear();
    const qsizetype before = started.size();
    QTRY_VERIFY_WITH_TIMEOUT(skipped.size() >= 2, 10000);
    EXPECT_EQ(started.size(), before);
    EXPECT_THAT(skipped.constLast().at(0).toString().toStdString(), ::testing::HasSubstr("unsaved"));

    // Switched off, no turn comes any more.
    box.enabledCheck()->click();
    EXPECT_FALSE(preferences->get(Pref::IsTimedJunkai));
    EXPECT_FALSE(timed().isScheduled());
    skipped.clear();
    QTest::qWait(500);
    EXPECT_TRUE(skipped.isEmpty());
    EXPECT_EQ(started.size(), before);

    EXPECT_TRUE(alerts.alerts().isEmpty()) << alerts.alerts().first().message.toStdString();
}

} // namespace
} // namespace tavrel::test
