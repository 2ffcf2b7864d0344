/*
 * Checks how curl exit statuses become readable reasons in both languages, how a failure message
 * names the step with either the reason or the stop, and which statuses end a whole run.
 */
#include "comm/TransferFailure.h"
#include "support/QtPrinters.h"
#include "uitexts/UiTexts.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

// Pins English so the expected words match, and puts back whatever language was set before.
class TransferFailureTest : public ::testing::Test
{
protected:
    void SetUp() override { setUiLanguage(UiLanguage::English); }
    void TearDown() override { setUiLanguage(m_before); }

    const UiLanguage m_before = uiLanguage();
};

} // namespace

// Each known status must give a reason containing these words and ending in "(curl N)". An unknown
// status such as 99 falls back to a generic text, and -1 gets the text for curl not starting or
// being ended.
TEST_F(TransferFailureTest, CurlsExitStatusesReadAsWhatWentWrong)
{
    const struct
    {
        int status;
        const char* words;
    } cases[] = {
        {6, "no server of that name"},
        {7, "could not connect"},
        {28, "time limit ran out"},
        {35, "TLS connection could not be set up"},
        {51, "TLS certificate could not be verified"},
        {60, "TLS certificate could not be verified"},
        {22, "HTTP error"},
        {18, "cut off"},
        {52, "without an answer"},
        {56, "broke while receiving"},
        {23, "could not be saved"},
        {5, "proxy"},
        {77, "certificate authorities"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QString reason = TransferFailure::curlReason(c.status);
        EXPECT_TRUE(reason.contains(QLatin1String(c.words))) << reason.toStdString();
        EXPECT_TRUE(reason.endsWith(QStringLiteral("(curl %1)").arg(c.status))) << reason.toStdString();
    }
    EXPECT_EQ(TransferFailure::curlReason(99), QStringLiteral("curl ended with status 99"));
    EXPECT_EQ(TransferFailure::curlReason(-1), QStringLiteral("curl could not be started, or was ended"));
}

// Cutting each reason at its last '(' drops the "(curl N)" part. Out of 20 known statuses 19
// distinct texts must remain, so no two share a text except 51 and 60. A leftover "CurlExit" key
// name or the generic fallback would mean a missing translation.
TEST_F(TransferFailureTest, EveryKnownStatusHasItsOwnTextInBothLanguages)
{
    const int known[] = {1, 3, 5, 6, 7, 18, 22, 23, 26, 27, 28, 35, 47, 51, 52, 55, 56, 58, 60, 77};
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Japanese}) {
        setUiLanguage(language);
        QStringList texts;
        for (const int status : known) {
            const QString reason = TransferFailure::curlReason(status);
            EXPECT_FALSE(reason.contains(QStringLiteral("CurlExit"))) << "no text for " << status;
            EXPECT_NE(reason, uiText(u"CurlExitOther").arg(status)) << status;
            texts.append(reason.left(reason.lastIndexOf(u'(')));
        }
        texts.removeDuplicates();
        EXPECT_EQ(texts.size(), std::size(known) - 1) << "only 51 and 60 share a text";
        EXPECT_FALSE(TransferFailure::curlReason(-1).contains(QStringLiteral("CurlExit")));
    }
}

// A failure reads as step, " failed: ", reason, then a line saying the run ended; when stopped,
// the status is ignored and the stop sentence names the step. The "%2x" case shows that the step
// text is not run through placeholder filling a second time.
TEST_F(TransferFailureTest, TheMessageNamesTheStepAndEitherTheReasonOrTheStop)
{
    const QString step = QStringLiteral("Receiving board ryori01, page 2");
    EXPECT_EQ(TransferFailure::message(step, 7, false),
              QStringLiteral("Receiving board ryori01, page 2 failed: could not connect to the server, which "
                             "is down or cannot be reached (curl 7).\nThe run ended there."));
    EXPECT_EQ(
        TransferFailure::message(step, -1, true),
        QStringLiteral("You stopped the communication during this step: Receiving board ryori01, page 2."));
    EXPECT_EQ(TransferFailure::titleKey(true), u"StopTsushinAlertTitle");
    EXPECT_EQ(uiText(TransferFailure::titleKey(false)), QStringLiteral("Communication failed"));
    // A board ID that looks like a placeholder stays as it is.
    EXPECT_TRUE(TransferFailure::message(QStringLiteral("Receiving board %2x"), 28, false)
                    .startsWith(QStringLiteral("Receiving board %2x failed: the time limit ran out")));
}

// Proxy (5) and saving (23) failures end the run on any host. No server of that name (6) and could
// not connect (7) end it only on the service's host. Every other status listed, including -1 and
// 0, lets the run go on.
TEST_F(TransferFailureTest, OnlyWhatMakesEveryFurtherRequestUselessEndsTheRun)
{
    const struct
    {
        int status;
        bool onServiceHost;
        bool endsRun;
    } cases[] = {
        {5, false, true},  {23, false, true}, {6, true, true},   {7, true, true},   {6, false, false},
        {7, false, false}, {18, true, false}, {22, true, false}, {28, true, false}, {52, true, false},
        {56, true, false}, {35, true, false}, {-1, true, false}, {0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << (c.onServiceHost ? " on the service" : " elsewhere"));
        EXPECT_EQ(TransferFailure::endsRun(c.status, c.onServiceHost), c.endsRun);
    }
}
