// A login the service did not take, and the keyring that keeps nothing: the run stops before
// anything is sent and the user is told why. Only a refusal (the login form again) lets the
// user enter the ID and password again or remove them from the keyring; the service's own
// trouble never does.

#include "FakeTransfers.h"
#include "QueuedFiles.h"
#include "RunFixture.h"
#include "comm/RunReport.h"
#include "support/QtPrinters.h"
#include "text/TextEncoding.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

const QString kPostURL = u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=bd1"_s;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// How the service answers the login.
enum class LoginAnswerKind
{
    Session,     // a welcome page and the session cookie
    LoginForm,   // the login form again: wrong ID or password
    ServerError, // an HTTP error page
    NoCookie,    // a page without the session cookie
};

class LoginRefusalTest : public ::testing::Test
{
protected:
    LoginRefusalTest()
        : f(transfers)
    {
        f.writeSettings(u"daily"_s, {});
        transfers.setResponder([this](const TransferRequest& request) -> std::optional<int> {
            if (!request.url().endsWith(u"/forum/login"_s))
                return 0;
            const QString page = request.outputPath();
            const QString headers = QDir(request.workingDirectory).filePath(request.value(u"-D"_s).value());
            if (answer == LoginAnswerKind::LoginForm) {
                writeFile(page, encoding::encodeCp932Lossy(
                                    u"<p>IDまたはパスワードが正しくありません。</p><form>"
                                    u"<input type=\"password\" name=\"attest_pass\"></form>"));
                writeFile(headers, "HTTP/1.1 200 OK\r\n\r\n");
            } else if (answer == LoginAnswerKind::ServerError) {
                writeFile(page, "<html>Service unavailable</html>");
                writeFile(headers, "HTTP/1.1 503 Service Unavailable\r\n\r\n");
            } else if (answer == LoginAnswerKind::NoCookie) {
                writeFile(page, "<html>Welcome</html>");
                writeFile(headers, "HTTP/1.1 200 OK\r\n\r\n");
            }
            return 0;
        });
    }

    QStringList requestNames() const
    {
        QStringList names;
        for (const QString& url : transfers.urls())
            names.append(url.section(u'/', -1).section(u'?', 0, 0));
        return names;
    }
    void storeInKeyring(const QString& id, const QString& password)
    {
        f.m_keychain.addGenericPassword(ServiceAccount::idServiceName(), ServiceAccount::idAccountName(),
                                        id.toUtf8());
        f.m_keychain.addGenericPassword(ServiceAccount::passwordServiceName(),
                                        ServiceAccount::passwordAccountName(), password.toUtf8());
    }

    FakeTransferFactory transfers;
    RunFixture f;
    LoginAnswerKind answer = LoginAnswerKind::LoginForm;
};

} // namespace

TEST_F(LoginRefusalTest, ARefusedLoginStopsBeforePostingAndEnteringTheIDAgainRunsAnew)
{
    const QString queued = writeBoardPost(f.m_dataFolder.postPath(), u"fa.1211090001"_s, kPostURL, u"body"_s);
    {
        answer = LoginAnswerKind::LoginForm;
        f.m_alerts.clear();
        f.m_account.setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"wrong"_s);
        EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJunkai), false);
        EXPECT_EQ(requestNames().constLast(), u"login"_s) << "nothing after the login";
        EXPECT_TRUE(QFile::exists(queued)) << "the message stays queued";
        EXPECT_FALSE(f.m_account.isLoggedIn());
        EXPECT_FALSE(f.m_gate.isBusy());
        ASSERT_EQ(f.m_alerts.alerts().size(), 1);
        const AlertRequest& alert = f.m_alerts.alerts().at(0);
        EXPECT_EQ(alert.title, RunFixture::text(u"LoginRefusedTitle"));
        EXPECT_EQ(alert.message, RunFixture::text(u"LoginRefusedMessage").arg(u"TAV00001"_s));
        // Nothing was stored, so there is nothing to remove.
        EXPECT_EQ(alert.buttons, QStringList({RunFixture::text(u"EnterIDPasswordAgainButton"),
                                              RunFixture::text(u"CancelButton")}));
        // The default answer brought the panel back with the sheet: the ID kept, the password
        // to be typed again.
        EXPECT_TRUE(f.m_panel.visible);
        EXPECT_TRUE(f.m_panel.commandsEnabled);
        ASSERT_TRUE(f.m_panel.sheetVisible);
        EXPECT_EQ(f.m_panel.sheetValues, QStringList({u"TAV00001"_s, QString()}));
        f.m_panel.visible = false;
    }

    // The right password from the sheet starts the patrol again, which goes through.
    answer = LoginAnswerKind::Session;
    QSignalSpy ended(&f.m_run, &CommunicationRun::runEnded);
    f.m_run.tsuushinSetNiftyIDPasswordForTemp(u"TAV00001"_s, u"right"_s);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_TRUE(ended.constLast().at(0).toBool());
    EXPECT_EQ(f.m_run.runMode(), RunMode::Junkai);
    EXPECT_EQ(requestNames().mid(1), QStringList({u"login"_s, u"nb_wrent_do"_s, u"logout.go"_s}));
    EXPECT_FALSE(QFile::exists(queued)) << "posted and moved to SentMessages";
    EXPECT_EQ(f.m_alerts.alerts().size(), 1);
}

TEST_F(LoginRefusalTest, AServerErrorOrAnAnswerWithoutASessionIsNoRefusalAndLeavesTheKeyringAlone)
{
    storeInKeyring(u"TAV00001"_s, u"stored"_s);
    f.m_account.readFromKeychain();
    const struct
    {
        LoginAnswerKind kind;
        QString reason;
    } cases[] = {
        {LoginAnswerKind::ServerError, RunReport::httpReason(503)},
        {LoginAnswerKind::NoCookie, RunFixture::text(u"LoginNoSessionReason")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        answer = c.kind;
        f.m_alerts.clear();
        EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJunkai), false);
        EXPECT_EQ(requestNames().constLast(), u"login"_s) << "nothing after the login";
        EXPECT_FALSE(f.m_account.isLoggedIn());
        // Said as what it is, with only "OK": nothing to enter again, nothing to remove.
        ASSERT_EQ(f.m_alerts.alerts().size(), 1);
        const AlertRequest& alert = f.m_alerts.alerts().at(0);
        EXPECT_EQ(alert.title, RunFixture::text(u"ErrorTitle"));
        EXPECT_EQ(alert.message, RunFixture::text(u"LoginFailMessage").arg(c.reason));
        EXPECT_EQ(alert.buttons, QStringList({RunFixture::text(u"OK")}));
        EXPECT_FALSE(f.m_panel.sheetVisible);
        EXPECT_EQ(f.m_keychain.items().size(), 2);
        EXPECT_EQ(f.m_account.niftyPassword(), u"stored"_s) << "the stored password is kept for the next run";
        EXPECT_FALSE(f.m_gate.isBusy());
    }
}

TEST_F(LoginRefusalTest, TheRefusedValuesCanBeRemovedFromTheKeyringOrLeftAsTheyAre)
{
    // Cancel: the stored values stay, nothing opens, and a sheet answer later starts no run.
    storeInKeyring(u"TAV00001"_s, u"stale"_s);
    f.m_account.readFromKeychain();
    f.m_alerts.queueAnswer(AlertAnswer::Alternate);
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), false);
    ASSERT_EQ(f.m_alerts.alerts().size(), 1);
    EXPECT_EQ(f.m_alerts.alerts().at(0).buttons.value(2), RunFixture::text(u"RemoveFromKeyringButton"));
    EXPECT_FALSE(f.m_panel.visible);
    EXPECT_EQ(f.m_keychain.items().size(), 2);
    EXPECT_EQ(f.m_account.niftyPassword(), u"stale"_s);
    const qsizetype requests = transfers.requests().size();
    f.m_run.tsuushinSetNiftyIDPasswordForTemp(u"TAV00001"_s, u"other"_s);
    QTest::qWait(50);
    EXPECT_EQ(transfers.requests().size(), requests);

    // Remove: both items go, and the sheet asks for the password.
    f.m_alerts.clear();
    f.m_account.readFromKeychain();
    f.m_alerts.queueAnswer(AlertAnswer::Other);
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), false);
    EXPECT_TRUE(f.m_keychain.items().isEmpty());
    EXPECT_TRUE(f.m_panel.visible);
    EXPECT_TRUE(f.m_panel.sheetVisible);
    EXPECT_EQ(f.m_account.niftyID(), u"TAV00001"_s);
    EXPECT_TRUE(f.m_account.niftyPassword().isEmpty());

    // Values used without saving that differ from the stored ones: removal is not offered.
    f.m_alerts.clear();
    storeInKeyring(u"TAV00001"_s, u"stored"_s);
    f.m_account.setNiftyIDAndPasswordForTemp(u"TAV00001"_s, u"typed"_s);
    f.m_alerts.queueAnswer(AlertAnswer::Alternate);
    EXPECT_EQ(f.run(u"daily"_s, &CommunicationRun::tsuushinJushin), false);
    ASSERT_EQ(f.m_alerts.alerts().size(), 1);
    EXPECT_EQ(f.m_alerts.alerts().at(0).buttons.size(), 2);
    EXPECT_EQ(f.m_keychain.items().size(), 2);
}

TEST_F(LoginRefusalTest, AKeyringThatKeepsNothingIsToldOncePerRunOfTheProgram)
{
    f.m_keychain.setUnavailable(true);
    f.m_account.setNiftyIDAndPasswordForTemp(QString(), QString());
    f.m_run.orderFrontTsuushinPanel();
    ASSERT_TRUE(f.m_panel.sheetVisible);
    f.m_run.tsuushinSetNiftyIDPasswordForKeychain(u"TAV00001"_s, u"pw"_s);
    EXPECT_EQ(f.alertTitles(), QStringList({RunFixture::text(u"KeychainNotSavedTitle")}));
    EXPECT_EQ(f.m_alerts.alerts().at(0).message, RunFixture::text(u"KeychainNotSavedMessage"));
    // The values are used all the same, for as long as the program runs.
    EXPECT_EQ(f.m_account.niftyPassword(), u"pw"_s);
    EXPECT_FALSE(f.m_panel.sheetVisible);

    f.m_run.tsuushinSetNiftyIDPasswordForKeychain(u"TAV00001"_s, u"pw2"_s);
    EXPECT_EQ(f.m_alerts.alerts().size(), 1);

    // A keyring that works says nothing.
    test::FakeKeychain working;
    ServiceAccount account(working);
    EXPECT_TRUE(account.setNiftyIDAndPassword(u"a"_s, u"b"_s));
    EXPECT_FALSE(account.takeKeychainFailureNotice());
}
