// The panel window driving a real communication run, wired as the application wires them:
// what the user does in the window must end as the run expects, without leftovers.

#include "comm/CommunicationRun.h"
#include "comm/FakeTransfers.h"
#include "comm/MyURLEncoder.h"
#include "comm/ServiceAccount.h"
#include "comm/TransferGate.h"
#include "comm/WarehouseHeaderSource.h"
#include "platform/FakeAlertPanel.h"
#include "platform/FakeKeychain.h"
#include "platform/FakeSystemLog.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/Preferences.h"
#include "store/ServiceConfiguration.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/IDPasswordSheet.h"
#include "uitexts/UiTexts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

// Builds the real CommunicationRun around fake alerts, log, keychain and transfers, with the panel
// window as its view. Members are initialized in declaration order, so everything the run refers
// to is built before m_run and destroyed after it.
class PanelWithRunTest : public ::testing::Test
{
protected:
    PanelWithRunTest()
    {
        // Writes an empty settings set named daily before any run; tests that need boards later
        // overwrite the same name with their own entries.
        CommunicationSettingsFolder(m_dataFolder.accessPath()).write(QStringLiteral("daily"), {});
        // The window only emits signals and the run acts in its slots, so each user action in the
        // panel reaches the run through these five connections.
        QObject::connect(&m_window, &CommunicationPanelWindow::junkaiClicked, &m_run,
                         &CommunicationRun::tsuushinJunkai);
        QObject::connect(&m_window, &CommunicationPanelWindow::stopClicked, &m_run,
                         &CommunicationRun::tsuushinStopAccess);
        QObject::connect(&m_window, &CommunicationPanelWindow::idPasswordForKeychain, &m_run,
                         &CommunicationRun::tsuushinSetNiftyIDPasswordForKeychain);
        QObject::connect(&m_window, &CommunicationPanelWindow::idPasswordForTemp, &m_run,
                         &CommunicationRun::tsuushinSetNiftyIDPasswordForTemp);
        QObject::connect(&m_window, &CommunicationPanelWindow::idPasswordCancelled, &m_run,
                         &CommunicationRun::tsuushinCancelNiftyIDPassword);
    }

    // Finds a window child of type T by object name; a null result means none matches, and callers
    // dereference it directly.
    template<typename T>
    T* child(const char* name)
    {
        return m_window.findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    TempDir m_parent;
    // When DataFolder::create gives no value, a default-constructed QString is used as the path
    // instead.
    DataFolder m_dataFolder{DataFolder::create(m_parent.path()).value_or(QString())};
    Preferences m_preferences{m_parent.filePath(QStringLiteral("preferences.plist"))};
    ServiceConfiguration m_configuration;
    FakeAlertPanel m_alerts;
    FakeSystemLog m_log;
    FakeKeychain m_keychain;
    // The account keeps its password through m_keychain, which must therefore be declared before
    // it.
    ServiceAccount m_account{m_keychain};
    WarehouseHeaderSource m_headers{m_dataFolder};
    FakeTransferFactory m_transfers;
    TransferGate m_gate;
    MyURLEncoder m_encoder;
    CommunicationPanelWindow m_window;
    // The run holds every collaborator declared above, so all of them must outlive it; being
    // declared earlier, they are destroyed after it.
    CommunicationRun m_run{CommunicationRun::Collaborators{m_dataFolder, m_account, m_configuration,
                                                           m_preferences, m_alerts, m_log, m_window,
                                                           m_headers, m_transfers, m_gate, m_encoder}};
};

// With no ID or password yet, opening the panel brings the sheet over it. The temporary answer
// sets the account without a keychain item and keeps the panel open. A later Escape stops the run,
// closes both windows and raises no alert.
TEST_F(PanelWithRunTest, SheetAnswersSetTheAccountOrStopAndClose)
{
    m_run.orderFrontTsuushinPanel();
    IDPasswordSheet* sheet = m_window.idPasswordSheet();
    ASSERT_TRUE(m_window.isVisible());
    ASSERT_TRUE(sheet->isVisible()) << "no ID or password yet";
    EXPECT_EQ(child<QLabel>("tsuushinStatusText")->text(), uiText(u"Status"));

    QTest::keyClicks(child<QLineEdit>("inputNiftyIDText"), QStringLiteral("ABC01234"));
    QTest::keyClicks(child<QLineEdit>("inputNiftyPasswordText"), QStringLiteral("neko pass"));
    click("tsuushinSetNiftyIDPasswordForTemp");
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(m_account.niftyID(), QStringLiteral("ABC01234"));
    EXPECT_EQ(m_account.niftyPassword(), QStringLiteral("neko pass"));
    EXPECT_TRUE(m_keychain.items().isEmpty()) << "used without saving";

    // Reopened with a password missing again: this time the user cancels.
    m_window.closePanel();
    // A known ID with an empty password is enough to bring the sheet back, and the sheet then
    // shows the ID already filled in.
    m_account.setNiftyIDAndPasswordForTemp(QStringLiteral("ABC01234"), QString());
    m_run.orderFrontTsuushinPanel();
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_EQ(child<QLineEdit>("inputNiftyIDText")->text(), QStringLiteral("ABC01234"));
    // Escape goes to the sheet itself rather than to one of its fields.
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_EQ(m_run.runState(), RunState::Stopped);
    EXPECT_TRUE(m_alerts.alerts().isEmpty());
}

TEST_F(PanelWithRunTest, ClosingTheWindowDuringARunStopsItAndTheNextOpeningStartsAfresh)
{
    // With both ID and password set, opening the panel shows no sheet.
    m_account.setNiftyIDAndPasswordForTemp(QStringLiteral("ABC01234"), QStringLiteral("pw"));
    // The login never answers until it is terminated.
    m_transfers.setResponder([](const TransferRequest&) { return std::optional<int>(); });
    QSignalSpy ended(&m_run, &CommunicationRun::runEnded);

    m_run.orderFrontTsuushinPanel();
    EXPECT_FALSE(m_window.idPasswordSheet()->isVisible());
    click("tsuushinJunkaiButton");
    ASSERT_TRUE(m_run.isTransferRunning());
    EXPECT_FALSE(child<QPushButton>("tsuushinJunkaiButton")->isEnabled());
    EXPECT_EQ(child<QLabel>("tsuushinStatusText")->text(), uiText(u"LoginMessage"));

    // close returns true, so the window accepts closing while a transfer runs. The run then ends
    // with false, and its last alert names the login as the stopped step.
    EXPECT_TRUE(m_window.close());
    // runEnded arrives only after the close has stopped the transfer, so the test waits up to five
    // seconds for it.
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(ended.constLast().at(0).toBool(), false);
    EXPECT_FALSE(m_run.isTransferRunning());
    EXPECT_FALSE(m_run.isRunActive());
    EXPECT_FALSE(m_window.isVisible());
    ASSERT_FALSE(m_alerts.alerts().isEmpty());
    EXPECT_EQ(m_alerts.alerts().constLast().title, uiText(u"StopTsushinAlertTitle"))
        << "the stopped login's alert";
    EXPECT_EQ(m_alerts.alerts().constLast().message,
              uiText(u"TsushinStoppedMessage").arg(uiText(u"TsushinStepLogin")));

    // Reopening after the stopped run resets the run to Idle, enables the patrol button and gives
    // it focus.
    m_run.orderFrontTsuushinPanel();
    EXPECT_TRUE(child<QPushButton>("tsuushinJunkaiButton")->isEnabled());
    EXPECT_EQ(m_window.focusWidget(), child<QPushButton>("tsuushinJunkaiButton"));
    EXPECT_EQ(m_run.runState(), RunState::Idle);
}

// Two boards with one page each. Any request under /neko01/ returns exit code 7 and all others 0,
// so ryori01 succeeds and neko01 fails.
TEST_F(PanelWithRunTest, AfterAFailedPageThePanelIsIdleAndReadyForTheNextRun)
{
    CommunicationSettings settings;
    PatrolEntry board;
    board.bbsID = QStringLiteral("ryori01");
    board.jushinURL = QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent/");
    board.urlFormat = PatrolEntry::makeUrlFormat(board.jushinURL, board.bbsID);
    // One page per board.
    board.readALL = QStringLiteral("NO");
    board.lastXMessage = QStringLiteral("20");
    // Both entries start as copies of board; only the second one's ID and URL format are then
    // changed to neko01.
    settings.junkaiArray = {board, board};
    settings.junkaiArray[1].bbsID = QStringLiteral("neko01");
    settings.junkaiArray[1].urlFormat = PatrolEntry::makeUrlFormat(board.jushinURL, QStringLiteral("neko01"));
    CommunicationSettingsFolder(m_dataFolder.accessPath()).write(QStringLiteral("daily"), settings);
    m_account.setNiftyIDAndPasswordForTemp(QStringLiteral("ABC01234"), QStringLiteral("pw"));
    // The first board goes through; the second one's server, one of the service's own, cannot
    // be reached: the run ends early, logs out and says so.
    m_transfers.setResponder([](const TransferRequest& request) {
        // The returned number serves as the transfer's exit code; the failure alert is expected to
        // quote it as (curl 7) and to name neko01.
        return std::optional<int>(request.url().contains(QStringLiteral("/neko01/")) ? 7 : 0);
    });
    QSignalSpy ended(&m_run, &CommunicationRun::runEnded);
    // The panel behind the alert: idle already with the run's summary, not left at the failed
    // board.
    QString statusBehindAlert;
    int progressBehindAlert = -1;
    bool receiveEnabledBehindAlert = false;
    // Runs while the alert is raised, capturing the status text, progress value and receive button
    // state at that moment. This proves the panel was reset to idle before the alert showed, not
    // after it was dismissed.
    m_alerts.onAlert = [&] {
        statusBehindAlert = child<QLabel>("tsuushinStatusText")->text();
        progressBehindAlert = child<QProgressBar>("tsuushinProgress")->value();
        receiveEnabledBehindAlert = child<QPushButton>("tsuushinJushinButton")->isEnabled();
    };

    m_run.orderFrontTsuushinPanel();
    click("tsuushinJunkaiButton");
    ASSERT_TRUE(ended.wait(5000));
    const QString summary = m_run.report().summary();
    EXPECT_EQ(m_run.report().ending(), RunReport::Ending::EndedEarly);
    EXPECT_EQ(statusBehindAlert, summary);
    EXPECT_EQ(progressBehindAlert, 0);
    EXPECT_TRUE(receiveEnabledBehindAlert);
    ASSERT_EQ(m_alerts.alerts().size(), 1);
    EXPECT_EQ(m_alerts.alerts().at(0).title, uiText(u"TsushinFailedAlertTitle"));
    EXPECT_TRUE(m_alerts.alerts().at(0).message.contains(QStringLiteral("neko01")));
    EXPECT_TRUE(m_alerts.alerts().at(0).message.contains(QStringLiteral("(curl 7)")));

    // Idle again: every command can be used, the progress and the status are reset.
    EXPECT_TRUE(m_window.isVisible());
    for (const char* name : {"tsuushinJunkaiButton", "tsuushinJushinButton", "tsuushinSoushinButton",
                             "tsuushinStopAccessButton"})
        EXPECT_TRUE(child<QPushButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(child<QComboBox>("tsuushinJunkaiSetteiPopUp")->isEnabled());
    EXPECT_EQ(child<QProgressBar>("tsuushinProgress")->value(), 0);
    EXPECT_EQ(child<QLabel>("tsuushinStatusText")->text(), summary);
    // Closing it now stops nothing: no run is going on (this one went on to its logout).
    EXPECT_TRUE(m_window.close());
    // The run stays LoggedOut after the close, which shows that closing stopped nothing.
    EXPECT_EQ(m_run.runState(), RunState::LoggedOut);

    // And a new run starts from it.
    const qsizetype before = m_transfers.requests().size();
    m_run.orderFrontTsuushinPanel();
    click("tsuushinJunkaiButton");
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_GT(m_transfers.requests().size(), before);
}

TEST_F(PanelWithRunTest, TheStopButtonLeavesThePanelOpenSayingTheRunWasStopped)
{
    CommunicationSettings settings;
    PatrolEntry board;
    board.bbsID = QStringLiteral("ryori01");
    board.jushinURL = QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent/");
    board.urlFormat = PatrolEntry::makeUrlFormat(board.jushinURL, board.bbsID);
    settings.junkaiArray = {board};
    CommunicationSettingsFolder(m_dataFolder.accessPath()).write(QStringLiteral("daily"), settings);
    m_account.setNiftyIDAndPasswordForTemp(QStringLiteral("ABC01234"), QStringLiteral("pw"));
    // The page never comes until the transfer is ended.
    m_transfers.setResponder([](const TransferRequest& request) {
        // Only the ryori01 page never answers; the login and any other request return 0 at once.
        return request.url().contains(QStringLiteral("/ryori01/")) ? std::optional<int>()
                                                                   : std::optional<int>(0);
    });
    QSignalSpy ended(&m_run, &CommunicationRun::runEnded);
    m_run.orderFrontTsuushinPanel();
    click("tsuushinJunkaiButton");
    // Waits for two requests, the login and the page, with the page transfer still going, so the
    // stop button hits an active transfer.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_transfers.requests().size() == 2 && m_run.isTransferRunning(); }, 5000));
    click("tsuushinStopAccessButton");
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_FALSE(ended.constLast().at(0).toBool());
    EXPECT_TRUE(m_window.isVisible()) << "no silent close";
    EXPECT_EQ(m_run.report().ending(), RunReport::Ending::Stopped);
    EXPECT_EQ(child<QLabel>("tsuushinStatusText")->text(), m_run.report().summary());
    EXPECT_TRUE(child<QPushButton>("tsuushinJunkaiButton")->isEnabled());
    ASSERT_EQ(m_alerts.alerts().size(), 1);
    EXPECT_EQ(m_alerts.alerts().at(0).title, uiText(u"StopTsushinAlertTitle"));
}

// Fakes a refused login by writing a page holding a password input and a plain 200 header file, at
// the path given after -D in the request's working directory. refuse is captured by reference, so
// clearing it later lets the retried login through.
TEST_F(PanelWithRunTest, ARefusedPasswordBringsBackTheSheetAndTheNewOneRunsAgain)
{
    m_account.setNiftyIDAndPasswordForTemp(QStringLiteral("ABC01234"), QStringLiteral("wrong"));
    bool refuse = true;
    m_transfers.setResponder([&refuse](const TransferRequest& request) {
        if (refuse && request.url().endsWith(QStringLiteral("/forum/login"))) {
            QFile page(request.outputPath());
            if (page.open(QIODevice::WriteOnly))
                page.write("<form><input type=password name=attest_pass></form>");
            QFile headers(
                QDir(request.workingDirectory).filePath(request.value(QStringLiteral("-D")).value()));
            if (headers.open(QIODevice::WriteOnly | QIODevice::Truncate))
                headers.write("HTTP/1.1 200 OK\r\n\r\n");
        }
        return std::optional<int>(0);
    });
    QSignalSpy ended(&m_run, &CommunicationRun::runEnded);
    m_run.orderFrontTsuushinPanel();
    click("tsuushinJunkaiButton");
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_FALSE(ended.constLast().at(0).toBool());
    ASSERT_EQ(m_alerts.alerts().size(), 1);
    EXPECT_EQ(m_alerts.alerts().at(0).title, uiText(u"LoginRefusedTitle"));

    // The alert's default answer: the panel again, the sheet over it with the ID filled in.
    IDPasswordSheet* sheet = m_window.idPasswordSheet();
    ASSERT_TRUE(m_window.isVisible());
    ASSERT_TRUE(sheet->isVisible());
    // After the refusal the sheet returns with the ID kept and the password field empty.
    EXPECT_EQ(child<QLineEdit>("inputNiftyIDText")->text(), QStringLiteral("ABC01234"));
    EXPECT_TRUE(child<QLineEdit>("inputNiftyPasswordText")->text().isEmpty());
    EXPECT_TRUE(child<QPushButton>("tsuushinJunkaiButton")->isEnabled());

    refuse = false;
    QTest::keyClicks(child<QLineEdit>("inputNiftyPasswordText"), QStringLiteral("right"));
    click("tsuushinSetNiftyIDPasswordForTemp");
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_TRUE(ended.constLast().at(0).toBool()) << "the patrol ran again and went through";
    EXPECT_EQ(m_account.niftyPassword(), QStringLiteral("right"));
    QStringList urls;
    for (const TransferRequest& request : m_transfers.requests())
        urls.append(request.url().section(u'/', -1));
    // Two logins and one logout: the refused run stopped after its login, and the retry logged in
    // and out with no board pages, since the daily settings hold no boards.
    EXPECT_EQ(urls,
              QStringList({QStringLiteral("login"), QStringLiteral("login"), QStringLiteral("logout.go")}));
    // Still a single alert, so the successful retry added none.
    EXPECT_EQ(m_alerts.alerts().size(), 1);
}

// With the keychain unavailable, the keychain answer still sets the password for use. The alert
// count stays at one over both passes, so the failure to save is told only the first time.
TEST_F(PanelWithRunTest, SavingInAKeyringThatKeepsNothingIsToldOnce)
{
    m_keychain.setUnavailable(true);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        m_account.setNiftyIDAndPasswordForTemp(QStringLiteral("ABC01234"), QString());
        // Each pass empties the password and closes the panel, so reopening brings the sheet back
        // for the next keychain answer.
        m_window.closePanel();
        m_run.orderFrontTsuushinPanel();
        ASSERT_TRUE(m_window.idPasswordSheet()->isVisible());
        QTest::keyClicks(child<QLineEdit>("inputNiftyPasswordText"), QStringLiteral("pw"));
        click("tsuushinSetNiftyIDPasswordForKeychain");
        EXPECT_FALSE(m_window.idPasswordSheet()->isVisible());
        EXPECT_EQ(m_account.niftyPassword(), QStringLiteral("pw"));
        ASSERT_EQ(m_alerts.alerts().size(), 1);
        EXPECT_EQ(m_alerts.alerts().at(0).title, uiText(u"KeychainNotSavedTitle"));
    }
}

} // namespace
