/*
 * Unit tests of BoardListDownload with a fake transfer factory in place of the transfer client.
 * The fixture builds a data folder in a temporary directory, turns on the all-access proxy and
 * sets a responder that writes a small page to the output path each request names. The tests check
 * the request's arguments, the panel's messages, the alerts and the communication gate. The gate
 * must be free after a finished download and stay taken while a transfer has not ended.
 */
#include "FakeBoardListPanel.h"
#include "FakeTransfers.h"
#include "comm/BoardListDownload.h"
#include "comm/TransferGate.h"
#include "platform/FakeAlertPanel.h"
#include "store/DataFolder.h"
#include "store/Preferences.h"
#include "store/ProxyScope.h"
#include "uitexts/UiTexts.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

class BoardListDownloadTest : public ::testing::Test
{
protected:
    // download takes the members declared before it, so it has to be declared last, as it is. If
    // DataFolder::create fails, the folder is built from an empty path.
    BoardListDownloadTest()
        : dataFolder(DataFolder::create(parent.path()).value_or(QString()))
        , preferences(parent.filePath(u"preferences.plist"_s))
        , download({dataFolder, preferences, alerts, panel, transfers, gate})
    {
        preferences.set(Pref::IsUseProxyAllAccess, true);
        setAllAccessProxy(preferences,
                          {u"proxy.example.net"_s, u"8080"_s, u"secure.example.net"_s, u"443"_s});
        panel.url = u"http://forum.example.com/all.html"_s;
        // The client saves the list where it is told.
        transfers.setResponder([](const TransferRequest& request) {
            QFile file(request.outputPath());
            const bool written = file.open(QIODevice::WriteOnly) && file.write("<html>list</html>") > 0;
            // A nonzero status means a failed transfer; 23 is returned when the file could not be
            // written.
            return std::optional<int>(written ? 0 : 23);
        });
    }

    // Presses OK and waits for the end; whether it succeeded.
    std::optional<bool> download_()
    {
        QSignalSpy finished(&download, &BoardListDownload::finished);
        download.orderFrontAllBoardDownloadPanel();
        download.tsuushinGetAllBoard();
        // The five-second wait only applies when finished was not already emitted during the
        // press.
        if (finished.isEmpty() && !finished.wait(5000))
            return std::nullopt;
        return finished.at(0).at(0).toBool();
    }

    TempDir parent;
    DataFolder dataFolder;
    Preferences preferences;
    FakeAlertPanel alerts;
    FakeBoardListPanel panel;
    FakeTransferFactory transfers;
    TransferGate gate;
    BoardListDownload download;
};

} // namespace

TEST_F(BoardListDownloadTest, SavesTheListThroughTheAllAccessHttpProxy)
{
    EXPECT_EQ(download_(), true);
    ASSERT_EQ(transfers.requests().size(), 1);
    EXPECT_EQ(transfers.requests().at(0).workingDirectory, dataFolder.path());
    // The proxy argument comes first, then the output goes to a hidden .download file in the data
    // folder, and the URL is last. The list still ends up at allBoardListPath, as the check below
    // shows.
    EXPECT_EQ(
        transfers.requests().at(0).arguments,
        QStringList({u"-xproxy.example.net:8080"_s, u"-o.cm_freeboard_all.html.download"_s, panel.url}));
    // The panel is first cleared, then shows the in-progress message and then the OK message.
    EXPECT_EQ(panel.messages,
              QStringList({QString(), uiText(u"NowDownloadMessage"), uiText(u"DownloadOKMessage")}));
    EXPECT_FALSE(panel.visible);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_FALSE(gate.isBusy());
    EXPECT_EQ(readFile(dataFolder.allBoardListPath()), "<html>list</html>");

    // With the proxy turned off, the request holds only the output option and the URL.
    preferences.set(Pref::IsUseProxyAllAccess, false);
    EXPECT_EQ(download_(), true);
    EXPECT_EQ(transfers.requests().at(1).arguments.size(), 2);
}

TEST_F(BoardListDownloadTest, FailuresReportInThePanelAndByAlert)
{
    // A nonzero exit status from the client makes the download fail.
    transfers.setResponder([](const TransferRequest&) { return std::optional<int>(6); });
    EXPECT_EQ(download_(), false);
    EXPECT_EQ(panel.messages.constLast(), uiText(u"DownloadErrorMessage"));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().at(0).title, uiText(u"ErrorTitle"));

    // A URL that is not http or https is never handed to the client.
    panel.url = u"file:///etc/passwd"_s;
    EXPECT_EQ(download_(), false);
    // Still one request: the file URL was refused before reaching the client, yet it is alerted as
    // a failure.
    EXPECT_EQ(transfers.requests().size(), 1);
    EXPECT_EQ(alerts.alerts().size(), 2);
}

TEST_F(BoardListDownloadTest, DoesNotStartWhileAnotherCommunicationCommandRuns)
{
    // While another command holds the gate, a press only beeps and sends nothing.
    ASSERT_TRUE(gate.tryAcquire());
    download.tsuushinGetAllBoard();
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_TRUE(transfers.requests().isEmpty());
    gate.release();

    // A responder returning nullopt keeps the transfer running, so the gate stays held and cannot
    // be acquired again.
    transfers.setResponder([](const TransferRequest&) { return std::nullopt; });
    download.tsuushinGetAllBoard();
    EXPECT_TRUE(gate.isBusy());
    EXPECT_FALSE(gate.tryAcquire());
}
