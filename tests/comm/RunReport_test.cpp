// The record of a run's outcome and the texts made from it, in both languages.

#include "comm/RunReport.h"
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

// Pins English so the summaries compare as plain text, and puts back the language found at
// construction.
class RunReportTest : public ::testing::Test
{
protected:
    void SetUp() override { setUiLanguage(UiLanguage::English); }
    void TearDown() override { setUiLanguage(m_before); }

    // Read when the fixture is built, which is before SetUp changes the language.
    const UiLanguage m_before = uiLanguage();
};

} // namespace

// A board with no new messages still counts as fetched, so 12, 0 and 3 give three boards and 15
// messages. The one report is reused across endings, so only the opening sentence may change
// between cases.
TEST_F(RunReportTest, TheSummarySaysHowTheRunEndedAndCountsWhatItDid)
{
    RunReport report;
    report.addBoardFetched(12);
    report.addBoardFetched(0);
    report.addBoardFetched(3);
    report.addMessageSent();
    // The failure later shows as its own line, "item: reason", after a line break.
    report.addFailure(u"Receiving board ryori01, page 1"_s, RunReport::httpReason(500));
    const QString counts = u"Boards fetched: 3, new messages: 15, sent: 1, failed: 1."_s;
    const struct
    {
        RunReport::Ending ending;
        QString summary;
    } cases[] = {
        {RunReport::Ending::Finished, u"Finished. "_s + counts},
        {RunReport::Ending::Stopped, u"You stopped the run. "_s + counts},
        {RunReport::Ending::EndedEarly,
         u"Ended early: after that failure no further request could succeed. "_s + counts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        report.setEnding(c.ending);
        EXPECT_EQ(report.ending(), c.ending);
        EXPECT_EQ(report.summary(), c.summary);
        EXPECT_EQ(report.summaryWithFailures(),
                  c.summary + u"\nReceiving board ryori01, page 1: the service answered 500"_s);
    }

    // Clearing drops the failures and counts and sets the ending back to Finished.
    report.clear();
    EXPECT_FALSE(report.hasFailures());
    EXPECT_EQ(report.ending(), RunReport::Ending::Finished);
    EXPECT_EQ(report.summary(), u"Finished. Boards fetched: 0, new messages: 0, sent: 0, failed: 0."_s);
    EXPECT_EQ(report.summaryWithFailures(), report.summary()) << "no failure lines to add";
}

// Since item 15 is the last and item 12 is the last listed, the limit here is 12. failures() keeps
// all 15, while the text lists 12 and then one line counting the remaining three.
TEST_F(RunReportTest, EveryFailureIsKeptInOrderButTheListStopsAtItsLimit)
{
    RunReport report;
    const int count = RunReport::maxListedFailures + 3;
    for (int i = 1; i <= count; ++i)
        report.addFailure(u"item %1"_s.arg(i), u"reason %1"_s.arg(i));
    ASSERT_EQ(report.failures().size(), count);
    EXPECT_EQ(report.failures().constLast(), (RunReport::Failure{u"item 15"_s, u"reason 15"_s}));
    const QStringList lines = report.failureLines().split(u'\n');
    ASSERT_EQ(lines.size(), RunReport::maxListedFailures + 1);
    EXPECT_EQ(lines.constFirst(), u"item 1: reason 1"_s);
    EXPECT_EQ(lines.at(RunReport::maxListedFailures - 1), u"item 12: reason 12"_s);
    EXPECT_EQ(lines.constLast(), u"\u2026and 3 more (the system log lists every one)"_s);
}

// 2147483600 plus 1000 stops at the int maximum instead of wrapping, and -5 still counts as a
// board without lowering the message count. Only statuses of 400 and above count as errors; 0 and
// every 1xx to 3xx here do not.
TEST_F(RunReportTest, CountsNeverWrapAndOnlyErrorStatusesAreFailures)
{
    RunReport report;
    report.addBoardFetched(2147483600);
    report.addBoardFetched(1000);
    report.addBoardFetched(-5);
    EXPECT_EQ(report.boardsFetched(), 3);
    EXPECT_EQ(report.newMessages(), 2147483647);

    for (const int status : {0, 100, 200, 204, 302, 399})
        EXPECT_FALSE(RunReport::isHttpError(status)) << status;
    for (const int status : {400, 403, 404, 500, 503})
        EXPECT_TRUE(RunReport::isHttpError(status)) << status;
}

// Each language and ending must fill every placeholder, show the count 7, and never fall back to a
// "RunSummary" key name.
TEST_F(RunReportTest, TheTextsExistInBothLanguagesAndFillEveryPlaceholder)
{
    RunReport report;
    report.addBoardFetched(7);
    report.addFailure(u"a"_s, u"b"_s);
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Japanese}) {
        setUiLanguage(language);
        for (const RunReport::Ending ending :
             {RunReport::Ending::Finished, RunReport::Ending::Stopped, RunReport::Ending::EndedEarly}) {
            report.setEnding(ending);
            const QString text = report.summaryWithFailures();
            EXPECT_FALSE(text.contains(u'%')) << text.toStdString();
            EXPECT_FALSE(text.contains(u"RunSummary"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(u'7')) << text.toStdString();
        }
        EXPECT_TRUE(RunReport::httpReason(404).contains(u"404"_s));
    }
    // The 500 text is read while Japanese is still set and must differ from the English one, so
    // the reason follows the language at the time of the call.
    const QString japanese = RunReport::httpReason(500);
    setUiLanguage(UiLanguage::English);
    EXPECT_NE(RunReport::httpReason(500), japanese);
}
