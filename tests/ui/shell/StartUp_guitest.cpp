// Start-up and quit of the main controller: curl, the data folder chooser loop, the saved
// window state.

#include "app/browse/BoardTreeModel.h"
#include "app/logcut/LogCutRun.h"
#include "logcutter/PageMarkup.h"
#include "store/DataFolderLock.h"
#include "store/UncutPages.h"
#include "text/TextEncoding.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "uitexts/UiTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

namespace tavrel::test {
namespace {

using StartUp = ControllerFixture;

// curl is checked first: with the path pointing nowhere, start fails with one alert and one quit,
// and the folder chooser is never asked.
TEST_F(StartUp, WithoutCurlAlertsAndQuitsBeforeAskingForAFolder)
{
    curlPath = dir.filePath(QStringLiteral("no/curl"));
    EXPECT_FALSE(start());
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"NoCURLAlertTitle"));
    EXPECT_TRUE(folders.requests().isEmpty());
}

TEST_F(StartUp, WithoutDataFolderTheCreationChooserReturnsUntilOneIsValid)
{
    // The first parent already holds a plain "TavrelFolder": creating there fails and the
    // chooser comes back; the second parent works.
    const QString taken = dir.makeDir(QStringLiteral("taken/TavrelFolder"));
    const QString good = dir.makeDir(QStringLiteral("good"));
    folders.queueChoice(dir.filePath(QStringLiteral("taken")));
    folders.queueChoice(good);

    ASSERT_TRUE(start());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(folders.requests().size(), 2);
    EXPECT_EQ(alerts.alerts().size(), 1);
    const QString created = good + u"/TavrelFolder";
    EXPECT_TRUE(DataFolder::isValid(created));
    EXPECT_EQ(preferences->get(Pref::TVLFolderPath), created);
    ASSERT_TRUE(controller->dataFolder());
    EXPECT_EQ(controller->dataFolder()->path(), created);
    // `taken` is needed only because creating it blocks the first choice.
    Q_UNUSED(taken);
}

TEST_F(StartUp, CancellingTheChooserQuits)
{
    // The stored path does not exist, so the chooser is asked once. No choice is queued, and the
    // test expects that to quit with no data folder.
    preferences->set(Pref::TVLFolderPath, dir.filePath(QStringLiteral("gone/TavrelFolder")));
    EXPECT_FALSE(start());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(folders.requests().size(), 1);
    EXPECT_FALSE(controller->dataFolder());
}

TEST_F(StartUp, ValidFolderReadsTheServiceIDBuildsTheTreeAndSelectsTheFirstBoard)
{
    makeDataFolder();
    board(QStringLiteral("b1"), QStringLiteral("forum one"), {{QStringLiteral("1")}});
    // The ID and password are read from the keychain into the account.
    keychain.addGenericPassword(ServiceAccount::idServiceName(), ServiceAccount::idAccountName(), "TAV00001");
    keychain.addGenericPassword(ServiceAccount::passwordServiceName(), ServiceAccount::passwordAccountName(),
                                "pw");
    ASSERT_TRUE(start());
    EXPECT_EQ(controller->account().niftyID(), QStringLiteral("TAV00001"));
    EXPECT_EQ(controller->account().niftyPassword(), QStringLiteral("pw"));
    EXPECT_TRUE(folders.requests().isEmpty());
    // One board gives two flat tree rows. Row 1 is selected, and its one message is listed.
    EXPECT_EQ(controller->browser().tree().flatRowCount(), 2);
    EXPECT_EQ(controller->browser().selectedBoardRow(), 1);
    EXPECT_EQ(controller->browser().list().size(), 1);
}

TEST_F(StartUp, ADataFolderInUseByAnotherProgramIsNotOpened)
{
    const QString path = makeDataFolder();
    // TavrelMigrate converting the folder.
    auto converter = std::make_unique<DataFolderLock>(path);
    // The lock is held by this same process, so the alert below must name this process's id.
    ASSERT_TRUE(converter->tryLock());
    // A temporary file that a write killed long ago left: only the lock's holder removes it.
    const QString stale = dir.writeFile(QStringLiteral("data/TavrelFolder/Warehouse/.b1.Ab12Cd"), "partial");
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    EXPECT_FALSE(start());
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(controller->dataFolder());
    ASSERT_EQ(alerts.alerts().size(), 1);
    const AlertRequest& alert = alerts.alerts().first();
    EXPECT_EQ(alert.title, uiText(u"DataFolderInUseAlertTitle"));
    EXPECT_TRUE(alert.message.contains(path)) << alert.message.toStdString();
    EXPECT_TRUE(alert.message.contains(QString::number(QCoreApplication::applicationPid())))
        << alert.message.toStdString();
    // What to do when that program is surely gone: remove its lock file.
    EXPECT_TRUE(alert.message.endsWith(uiText(u"DataFolderLockRemovalAdvice").arg(path + u"/.tavrel.lock")))
        << alert.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(stale));

    // Once the conversion is over the folder opens, and stays locked while it is open.
    converter.reset();
    // The controller is dropped and the alerts cleared before a clean second start. That start
    // takes the lock, removes the stale file and keeps the lock until the controller is reset.
    controller.reset();
    alerts.clear();
    ASSERT_TRUE(start());
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(DataFolderLock(path).tryLock());
    controller.reset();
    EXPECT_TRUE(DataFolderLock(path).tryLock());
}

TEST_F(StartUp, QuitSavesTheDisplayedBoardAndThePaneSizesToDisk)
{
    makeDataFolder();
    const QString path =
        board(QStringLiteral("b1"), QStringLiteral("forum"), {{QStringLiteral("2")}, {QStringLiteral("1")}});
    ASSERT_TRUE(start());
    TavrelWindow& window = controller->window();
    window.show();
    window.setBoardPaneWidth(210);
    const int paneHeight = window.messageListPaneHeight();
    // Marking everything read means the saved board must list no unread numbers.
    controller->marks().setAllHatsugenKidoku();

    controller->terminate();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(unreadNumbersOf(readBoard(path).body()), QStringList());
    // The file was written in the order 2, 1 and is expected back as 1, 2.
    EXPECT_EQ(numbersOf(readBoard(path).body()), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // A fresh Preferences read from the file proves the values reached disk, not just memory.
    const Preferences reread(preferences->filePath());
    EXPECT_EQ(reread.get(Pref::KaigishitsuTableFrameSizeWidth), 210);
    // The file holds the table's height, 8 less than its pane's.
    EXPECT_EQ(reread.get(Pref::HatsugenTitleTableFrameSizeHeight), paneHeight - 8);

    // The next start puts the panes back.
    controller.reset();
    // The next start reads the preferences from that same file.
    preferences = std::make_unique<Preferences>(reread.filePath());
    ASSERT_TRUE(start());
    controller->window().show();
    EXPECT_EQ(controller->window().boardPaneWidth(), 210);
    EXPECT_EQ(controller->window().messageListPaneHeight(), paneHeight);
}

TEST_F(StartUp, ThePanesComeBackAtTheSameSizeAfterEveryRestart)
{
    makeDataFolder();
    ASSERT_TRUE(start());
    controller->window().show();
    controller->window().setMessageListPaneHeight(300);
    controller->window().setBoardPaneWidth(210);
    const QString path = preferences->filePath();
    QList<double> stored;
    // Four quit-and-start cycles. The stored height must equal the first cycle's value every time,
    // and the panes must come back at 300 and 210, so nothing drifts.
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        controller->terminate();
        stored.append(Preferences(path).get(Pref::HatsugenTitleTableFrameSizeHeight).value_or(-1));
        controller.reset();
        preferences = std::make_unique<Preferences>(path);
        ASSERT_TRUE(start());
        controller->window().show();
        EXPECT_EQ(controller->window().messageListPaneHeight(), 300);
        EXPECT_EQ(controller->window().boardPaneWidth(), 210);
        EXPECT_EQ(stored.last(), stored.first());
    }
}

TEST_F(StartUp, APreferencesFileThatCannotBeWrittenAtQuitIsLoggedAndShown)
{
    // The preferences live in a folder that a plain file replaces while the program runs.
    const QString folder = dir.makeDir(QStringLiteral("config"));
    preferences = std::make_unique<Preferences>(folder + QStringLiteral("/prefs.plist"));
    makeDataFolder();
    ASSERT_TRUE(start());
    // The first sync succeeds, so the failure at quit comes only from replacing the folder with a
    // plain file.
    ASSERT_TRUE(preferences->sync());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    dir.writeFile(QStringLiteral("config"), "not a folder");

    controller->terminate();
    EXPECT_EQ(quits, 1);
    ASSERT_FALSE(log.lines().isEmpty());
    // The last log line names the file path, and the alert carries the system's "Not a directory"
    // text.
    EXPECT_TRUE(log.lines().last().contains(folder + QStringLiteral("/prefs.plist")))
        << log.lines().last().toStdString();
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"CouldNotSavePreferencesAlertTitle"));
    EXPECT_TRUE(alerts.alerts().first().message.contains(QStringLiteral("Not a directory")))
        << alerts.alerts().first().message.toStdString();
}

TEST_F(StartUp, PagesLeftUncutByTheLastRunAreCutOnceTheWindowIsUp)
{
    const DataFolder folder(makeDataFolder());
    // Both pages hold messages 1 to 3, encoded as CP932.
    const QByteArray page = encoding::encodeCp932Lossy(boardPage(QStringLiteral("F：B"), numbered(1, 3)));
    dir.writeFile(QStringLiteral("data/TavrelFolder/Tmp/b2.1"), page);
    dir.writeFile(QStringLiteral("data/TavrelFolder/Tmp/b9.1"), page);
    // Only b2.1 is listed as uncut. After start-up b2 is cut into the warehouse, b9 is not, and
    // the list ends empty.
    ASSERT_TRUE(UncutPages(folder.tmpPath()).write({QStringLiteral("b2.1")}));

    ASSERT_TRUE(start());
    ASSERT_TRUE(controller->communication());
    QSignalSpy ended(&controller->communication()->logCut(), &LogCutRun::logCutEnded);
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_EQ(numbersOf(readBoard(folder.warehousePath() + QStringLiteral("/b2")).body()),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_FALSE(QFileInfo::exists(folder.warehousePath() + QStringLiteral("/b9")));
    EXPECT_TRUE(UncutPages(folder.tmpPath()).names().isEmpty());
    // The tree shows the board.
    EXPECT_EQ(controller->browser().tree().flatRowCount(), 2);
}

} // namespace
} // namespace tavrel::test
