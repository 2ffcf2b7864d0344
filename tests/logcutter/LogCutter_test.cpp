/*
 * Tests LogCutter inside the test process rather than through the built program. It covers the
 * argument count check, the shared board scenarios, and how a date without minutes is completed
 * from the cutter's clock. It also covers how the service domain and host settings decide whether
 * a message's link yields post and comment URLs. Each test writes a CP932-encoded page into a
 * TempDir and reads the resulting board log back.
 */
#include "BoardScenarios.h"
#include "PageMarkup.h"
#include "logcutter/LogCutter.h"
#include "store/BoardLogFile.h"
#include "store/ServiceConfiguration.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "text/TextEncoding.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavrel;
using tavrel::test::TempDir;

TEST(LogCutter, CommandLineNeedsExactlyTwoArguments)
{
    for (const QStringList& arguments :
         {QStringList{}, QStringList{u"a"_qs}, QStringList{u"a"_qs, u"b"_qs, u"c"_qs}}) {
        // None, one and three arguments all end the same way: exit status 0 and the one error
        // line, so the status alone does not show the mistake.
        const LogCutterResult result = LogCutter::runCommandLine(arguments, ServiceConfiguration());
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.errorLines, QStringList{u"Tavrel Log Cutter argument wrong!"_qs});
    }
}

// The merge rules in-process: new board, appending, duplicates, post URL, retitled,
// restarted, MyDesk.
TEST(LogCutter, BoardScenarios)
{
    test::runBoardScenarios([](const QString& boardLogPath, const QString& pagePath) {
        // The lambda reduces the in-process result to the exit status and error lines that the
        // shared scenarios compare.
        const LogCutterResult result = LogCutter(boardLogPath, pagePath, ServiceConfiguration()).run();
        return test::CutReport{result.exitStatus, result.errorLines};
    });
}

TEST(LogCutter, DatesWithoutMinutesTakeTheRunsClock)
{
    TempDir dir;
    test::MessageMarkup m;
    m.number = u"1"_qs;
    m.date = u"2004/05/12 13時"_qs;
    const QString page = dir.writeFile(u"B.1"_qs, encoding::encodeCp932Lossy(test::boardPage(u"t"_qs, {m})));
    LogCutter cutter(dir.filePath(u"B"_qs), page, ServiceConfiguration());
    // The page gives only the hour 13, so the minutes come from this fixed clock: 05:42 supplies
    // 42, giving 13:42:00.
    cutter.setNow(QDateTime(QDate(2010, 3, 4), QTime(5, 42)));
    const LogCutterResult result = cutter.run();
    EXPECT_EQ(result.exitStatus, 0);
    const std::optional<BoardLogFile> log = BoardLogFile::read(dir.filePath(u"B"_qs));
    ASSERT_TRUE(log);
    ASSERT_EQ(log->body().size(), 1);
    EXPECT_EQ(log->body().first().date(), u"2004-05-12 13:42:00 +0900"_qs);
}

TEST(LogCutter, ServiceDomainAndHostsDecideWhichLinksAreCommentLinks)
{
    TempDir dir;
    test::MessageMarkup m;
    m.number = u"1"_qs;
    m.link = u"http://nb1.other.test/nbbin/nb_wrent_cm/K/wr_sq=3?x"_qs;
    const QString page = dir.writeFile(u"B.1"_qs, encoding::encodeCp932Lossy(test::boardPage(u"t"_qs, {m})));
    const QString domain = u"ServiceDomain"_qs;
    const QString hostA = u"BoardHostA"_qs;
    const struct
    {
        const char* name;
        QVariantMap overrides;
        bool taken;
    } cases[] = {
        {"the defaults", {}, false},
        {"the link's domain, but not its host", {{domain, u"other.test"_qs}}, false},
        {"the link's domain and host", {{domain, u"other.test"_qs}, {hostA, u"nb1.other.test"_qs}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a log, so the cut creates the board afresh instead of merging
        // into the previous case's file.
        QFile::remove(dir.filePath(u"B"_qs));
        const ServiceConfiguration configuration = ServiceConfiguration::withOverrides(c.overrides);
        EXPECT_EQ(LogCutter(dir.filePath(u"B"_qs), page, configuration).run().exitStatus, 0);
        const std::optional<BoardLogFile> log = BoardLogFile::read(dir.filePath(u"B"_qs));
        ASSERT_TRUE(log);
        // A taken link gives bid=K from its path and wr_type=M; the comment URL adds wr_psq=3 from
        // wr_sq=3. Only the third case, naming both domain and host, takes it.
        EXPECT_EQ(log->header().postURL(),
                  c.taken ? u"http://nb1.other.test/nbbin/nb_wrent_do?bid=K&wr_type=M"_qs : QString());
        EXPECT_EQ(log->body().first().commentURL(),
                  c.taken ? u"http://nb1.other.test/nbbin/nb_wrent_do?bid=K&wr_type=M&wr_psq=3"_qs
                          : QString());
    }
}
