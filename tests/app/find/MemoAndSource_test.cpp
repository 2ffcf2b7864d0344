/*
 * Tests for the memo controller and the source view, run against a board log file with two
 * messages: the first carries a memo and markup contents, the second has no memo field at all. The
 * memo controller reports the selected message's memo through its memoTextShown signal, which the
 * fixture records to check what was shown. Memos recorded through the controller change the
 * in-memory message list at once, but reach the file only when the board is saved.
 */
#include "app/BrowserTestSupport.h"
#include "app/find/TVLMemoController.h"
#include "app/find/TVLSourceDocument.h"
#include "uitexts/UiTexts.h"
#include "support/QtPrinters.h"

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

class Memo : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BoardLogFile file;
        file.header() = makeHeader(u"a"_s, u"F"_s, {});
        MessageRecord first = makeRecord({u"1"_s});
        first.setMemo(u"remember this"_s);
        first.setContents(u"<b>bold</b> &amp; <img src=\"x.gif\">"_s);
        file.body().append(first);
        MessageRecord second = makeRecord({u"2"_s});
        // Removing the field, rather than setting an empty memo, gives the case where no memo
        // exists.
        second.remove(MessageRecord::Memo);
        file.body().append(second);
        path = warehouse + u"/a";
        ASSERT_TRUE(file.write(path));
        start();
        memo = std::make_unique<TVLMemoController>(*browser);
        shown = std::make_unique<QSignalSpy>(memo.get(), &TVLMemoController::memoTextShown);
    }

    // "(none)" tells apart "no signal was sent" from a signal carrying an empty memo.
    QString lastShown() const { return shown->isEmpty() ? u"(none)"_s : shown->last().at(0).toString(); }

    QString path;
    std::unique_ptr<TVLMemoController> memo;
    std::unique_ptr<QSignalSpy> shown;
};

} // namespace

TEST_F(Memo, ShowingFollowsTheSelectedMessage)
{
    clickMessages({0});
    EXPECT_EQ(lastShown(), u"remember this"_s);
    EXPECT_TRUE(memo->memoExists());
    clickMessages({1});
    EXPECT_EQ(lastShown(), QString());
    EXPECT_FALSE(memo->memoExists());
    // imageName depends only on the flag it is given: false yields the plain image, and true
    // yields memoImageExist.tif.
    EXPECT_EQ(TVLMemoController::imageName(memo->memoExists()), u"memoImage.tif"_s);
    clickMessages({0});
    clickMessages({});
    EXPECT_EQ(lastShown(), QString());
    EXPECT_FALSE(memo->memoExists());
}

TEST_F(Memo, RecordingReachesTheFileAtTheSavePoint)
{
    clickMessages({1});
    memo->recordMemoToMessage(u"new note"_s);
    EXPECT_TRUE(memo->memoExists());
    EXPECT_EQ(TVLMemoController::imageName(memo->memoExists()), u"memoImageExist.tif"_s);
    EXPECT_EQ(list.recordAt(1).memo(), u"new note"_s);
    EXPECT_TRUE(memo->hasRecordedMemos());
    // The file on disk still has no memo field for message 2 at this point.
    EXPECT_FALSE(readBoard(path).body()[1].contains(MessageRecord::Memo)); // not written yet

    // An empty memo over an existing one stays as the empty text.
    clickMessages({0});
    memo->recordMemoToMessage(QString());
    EXPECT_FALSE(memo->memoExists());
    EXPECT_TRUE(list.recordAt(0).contains(MessageRecord::Memo));
    EXPECT_EQ(list.recordAt(0).memo(), QString());

    ASSERT_TRUE(browser->saveNowHyoujiKaigishitu());
    const BoardLogFile saved = readBoard(path);
    EXPECT_EQ(saved.body()[0].memo(), QString());
    EXPECT_TRUE(saved.body()[0].contains(MessageRecord::Memo));
    EXPECT_EQ(saved.body()[1].memo(), u"new note"_s);

    // Nothing selected: nothing recorded.
    clickMessages({});
    memo->recordMemoToMessage(u"lost"_s);
    EXPECT_EQ(list.recordAt(0).memo(), QString());
    EXPECT_EQ(list.recordAt(1).memo(), u"new note"_s);
}

TEST_F(Memo, SourceViewShowsTheStoredMarkup)
{
    clickMessages({});
    // With nothing selected, the source window is refused with one beep and no alert text.
    EXPECT_FALSE(TVLSourceDocument::orderSourceViewWindow(*browser, alerts));
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_TRUE(alerts.alerts().isEmpty());

    clickMessages({0});
    const auto source = TVLSourceDocument::orderSourceViewWindow(*browser, alerts);
    ASSERT_TRUE(source);
    // The text is the stored markup as is, with the entity and the tags left unrendered.
    EXPECT_EQ(source->text, u"<b>bold</b> &amp; <img src=\"x.gif\">"_s);
    EXPECT_EQ(source->windowTitle, u"title 1 "_s + uiText(u"NoSource"));
    EXPECT_EQ(alerts.beeps(), 1);
}
