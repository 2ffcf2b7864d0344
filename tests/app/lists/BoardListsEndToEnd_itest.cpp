// Choosing boards from the service's lists, end to end with the real /usr/bin/curl against
// the simulated service with several hundred forums: the forum list is downloaded, three
// forums ticked and their board lists downloaded, boards ticked and added by OK, and the next
// patrol downloads those boards.

#include "app/lists/AllBoardCandidates.h"
#include "app/lists/ForumListDownload.h"
#include "app/settings/CommunicationSettingsEditor.h"
#include "comm/CurlTransferFactory.h"
#include "comm/RunFixture.h"
#include "forumsim/ForumSimProcess.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

QString manyForumsScenario()
{
    return QStringLiteral(TAVREL_FIXTURES_DIR "/../../tools/forumsim/scenarios/many-forums.json");
}

class BoardListsEndToEnd : public ::testing::Test
{
protected:
    BoardListsEndToEnd()
        : f(transfers)
        , editor({f.m_dataFolder, f.m_preferences, f.m_account, f.m_alerts, f.m_log})
        , download(
              {f.m_dataFolder, f.m_preferences, f.m_configuration, transfers, f.m_gate, f.m_alerts, f.m_log})
    {}

    void SetUp() override
    {
        ASSERT_TRUE(sim.start({u"--scenario"_s, manyForumsScenario()})) << sim.errorText().toStdString();
        qputenv("CURL_HOME", sim.curlHome().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("CURL_HOME"); }

    int rowOf(const QString& goCommand) const
    {
        const QList<ForumListEntry>& forums = download.forumListArray();
        for (int row = 0; row < forums.size(); ++row) {
            if (forums[row].goCommand == goCommand)
                return row;
        }
        return -1;
    }
    // The boards whose pages the service was asked for, once each.
    QStringList boardsFetched() const
    {
        QStringList names;
        for (const QJsonValue& value : sim.adminGet(u"/requests"_s).value(u"requests"_s).toArray()) {
            const QString url = value.toObject().value(u"url"_s).toString();
            const qsizetype page = url.indexOf(u"/wr_page=");
            if (page < 0)
                continue;
            const QString board = url.left(page).section(u'/', -1);
            if (!names.contains(board))
                names.append(board);
        }
        return names;
    }

    ForumSimProcess sim;
    CurlTransferFactory transfers;
    RunFixture f;
    CommunicationSettingsEditor editor;
    ForumListDownload download;
};

TEST_F(BoardListsEndToEnd, ForumListBoardListsSelectionAndPatrol)
{
    ASSERT_TRUE(editor.newTsuushinSetteiOK(u"lists"_s));

    QSignalSpy listEnded(&download, &ForumListDownload::forumListDownloadEnded);
    ASSERT_TRUE(download.boardInfoDownload(download.defaultForumListUrl()));
    ASSERT_TRUE(listEnded.wait(30000));
    ASSERT_EQ(listEnded.first().first().toInt(), 0) << f.m_log.lines().join(u'\n').toStdString();
    // The five forums of the demo and four hundred more, malformed lines and all.
    EXPECT_EQ(download.forumListArray().size(), 405);
    ASSERT_GE(rowOf(u"gf0040"_s), 0);
    EXPECT_TRUE(download.forumListArray()[rowOf(u"gf0040"_s)].forumName.contains(u"第40分室"));
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());

    // fneko answers at its own URL, ftetsu only at the last one, fpc at the portal.
    for (const QString& go : {u"fneko"_s, u"ftetsu"_s, u"fpc"_s}) {
        ASSERT_GE(rowOf(go), 0) << go.toStdString();
        download.setDownloadCheck(rowOf(go), true);
    }
    QSignalSpy boardsEnded(&download, &ForumListDownload::boardInfoDownloadEnded);
    ASSERT_TRUE(download.selectedBoardInfoDownload());
    ASSERT_TRUE(boardsEnded.wait(60000));
    EXPECT_EQ(boardsEnded.first().first().toInt(), 0);
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());
    EXPECT_EQ(QDir(f.m_dataFolder.freeboardListPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u"fneko"_s, u"fpc"_s, u"ftetsu"_s}));

    AllBoardCandidates candidates(f.m_configuration);
    candidates.makeAllBoardDataArrayFromCm_Freeboard(f.m_dataFolder.freeboardListPath(), f.m_log);
    QStringList ids;
    for (const BoardCandidate& row : candidates.rows())
        ids.append(row.keijibanID);
    // The deleted board is only a "del:" line; the one behind "skip:" is listed.
    EXPECT_EQ(ids, (QStringList{u"neko01"_s, u"neko02"_s, u"neko03"_s, u"neko04"_s, u"pc01"_s, u"pc02"_s,
                                u"tetsu01"_s, u"tetsu02"_s, u"tetsu03"_s}));
    EXPECT_TRUE(candidates.checkAndAddFromNowTsushinSettei(editor.comSetArray()).isEmpty());
    for (BoardCandidate& row : candidates.rows())
        row.selected =
            row.keijibanID == u"neko01" || row.keijibanID == u"tetsu02" || row.keijibanID == u"pc01";
    EXPECT_EQ(candidates.selectFromAllBoardOK(editor), 3);

    ASSERT_EQ(f.run(u"lists"_s, &CommunicationRun::tsuushinJunkai), true)
        << f.alertTitles().join(u", ").toStdString();
    // In table order: the files are read by name.
    EXPECT_EQ(boardsFetched(), (QStringList{u"neko01"_s, u"pc01"_s, u"tetsu02"_s}));
    for (const QString& id : {u"neko01"_s, u"tetsu02"_s, u"pc01"_s})
        EXPECT_TRUE(QFile::exists(f.m_dataFolder.tmpPath() + u'/' + id + u".1")) << id.toStdString();
}

} // namespace
