// The message editor window driven as a user does: opening it on a board or a message,
// typing (through an input method too), saving into Post and as a draft, opening a draft
// again, the close and quit questions, the editing aids and their undo steps, the preview,
// and a message kept across a crash.

#include "app/compose/EditorAutosave.h"
#include "platform/AlertPanel.h"
#include "store/AtomicFile.h"
#include "ui/EditorFixture.h"
#include "ui/compose/MessageEditorPreviewWindow.h"
#include "uitexts/UiTexts.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include <gmock/gmock.h>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

// Drives the message editor through helpers it gets from EditorFixture. selectBoard picks a board
// and, given a row, a message; menu runs a command by its title key; commitText enters text as an
// input method commit; postNames, postFile and draftNames read what landed in Post and Drafts.
// Alert answers and file panel choices are queued ahead of the step that asks for them. Order
// inside a test matters because saving clears the edited state that the close and quit questions
// check. Resetting the controller and calling start() again plays a new run against the same data
// folder.
class MessageEditorWindowTest : public EditorFixture
{};

// keys() is compared with the whole list, so an added, dropped or reordered key fails every test
// that uses it.
const QStringList kNineKeys{u"wr_spname"_s, u"wr_email"_s, u"wr_title"_s, u"wr_lurl"_s,    u"PostURL"_s,
                            u"wr_con1"_s,   u"wr_delkw"_s, u"UseTag"_s,   u"wr_sppasswd"_s};

TEST_F(MessageEditorWindowTest, NewMessageAndCommentGoIntoPostWithTheNineKeys)
{
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    ASSERT_TRUE(editorWindow().isVisible());
    EXPECT_EQ(editorWindow().nameText()->text(), u"ねこ太郎"_s);
    EXPECT_EQ(editorWindow().mailAddressText()->text(), u"taro@example.com"_s);
    EXPECT_EQ(editorWindow().linkText()->text(), u"http://taro.example.com/"_s);
    // A new message's post URL is the board's write URL with wr_type=M.
    EXPECT_EQ(editorWindow().postURLText()->text(),
              u"http://nbbs-a.example.com/nbbin/nb_wrent/new1_do?wr_type=M"_s);
    EXPECT_TRUE(editorWindow().titleText()->text().isEmpty());
    EXPECT_FALSE(editorWindow().useTagCheckBox()->isChecked());
    // An editor that has just opened counts as unmodified.
    EXPECT_FALSE(editorWindow().isWindowModified());

    // The half-width kana and the tag in the title exercise the conversions checked in the saved
    // file.
    commitText(editorWindow().titleText(), u"ｶﾀｶﾅ <b>"_s);
    commitText(body(), u"新しい発言です。\n<b>太字</b>"_s);
    EXPECT_TRUE(editorWindow().isWindowModified());
    // File Save acts on the editor only while it is the active window.
    activateEditor();
    ASSERT_TRUE(menu(u"FileSaveMenuTitle"_s));
    EXPECT_FALSE(editor().isEdited());
    EXPECT_TRUE(editorWindow().isVisible()) << "the window stays open";

    ASSERT_EQ(postNames().size(), 1);
    const QString name = postNames().first();
    // A new message is named with the board ID, a dot and ten digits. A comment puts the answered
    // number and a dash before the digits, as checked below.
    EXPECT_TRUE(QRegularExpression(u"^new1\\.\\d{10}$"_s).match(name).hasMatch()) << name.toStdString();
    const PlistDict saved = postFile(name);
    EXPECT_EQ(saved.keys(), kNineKeys);
    EXPECT_EQ(saved.string(u"wr_title"), u"カタカナ &lt;b&gt;"_s) << "kana made full-width, tags escaped";
    // With UseTag off, the body's tags are escaped as well.
    EXPECT_EQ(saved.string(u"wr_con1"), u"新しい発言です。\n&lt;b&gt;太字&lt;/b&gt;"_s);
    EXPECT_EQ(saved.string(u"UseTag"), u"NO"_s);
    EXPECT_EQ(saved.string(u"wr_spname"), u"ねこ太郎"_s);

    editorWindow().close();
    ASSERT_FALSE(editorWindow().isVisible());
    EXPECT_TRUE(alerts.alerts().isEmpty()) << "a saved message closes without a question";

    // A comment on message 2 of the https board.
    selectBoard(u"sec1"_s, 1);
    ASSERT_TRUE(menu(u"FileNewCommentMenuTitle"_s));
    // A comment's title is Re: plus the answered title, and its post URL carries wr_psq with the
    // message number.
    EXPECT_EQ(editorWindow().titleText()->text(), u"Re:title 2"_s);
    EXPECT_EQ(editorWindow().postURLText()->text(),
              u"https://nbbs-a.example.com/nbbin_s/nb_wrent/sec1_do?wr_psq=2"_s);
    EXPECT_FALSE(editorWindow().sakujoPasswordText()->isEnabled()) << "no deletion key over https";
    EXPECT_TRUE(editorWindow().hogoPasswordText()->isEnabled());
    // The protection key is typed as plain key clicks, not committed.
    QTest::keyClicks(editorWindow().hogoPasswordText(), u"board-pass"_s);
    // The click turns UseTag on, so the body's tags are saved as written.
    editorWindow().useTagCheckBox()->click();
    commitText(body(), u"<i>コメント</i>"_s);
    // Saving without the menu queues a second file beside the first.
    ASSERT_TRUE(editor().saveMessageEditorContents());
    ASSERT_EQ(postNames().size(), 2);
    const QString commentName = postNames().at(1);
    EXPECT_TRUE(QRegularExpression(u"^sec1\\.2-\\d{10}$"_s).match(commentName).hasMatch())
        << commentName.toStdString();
    const PlistDict comment = postFile(commentName);
    EXPECT_EQ(comment.keys(), kNineKeys);
    EXPECT_EQ(comment.string(u"wr_con1"), u"<i>コメント</i>"_s);
    EXPECT_EQ(comment.string(u"UseTag"), u"YES"_s);
    EXPECT_EQ(comment.string(u"wr_sppasswd"), u"board-pass"_s);
}

TEST_F(MessageEditorWindowTest, OldStyleBoardRules)
{
    selectBoard(u"old1"_s, 0);
    ASSERT_TRUE(menu(u"FileNewCommentMenuTitle"_s));
    MessageEditorWindow& w = editorWindow();
    EXPECT_TRUE(w.linkText()->text().isEmpty());
    EXPECT_FALSE(w.linkText()->isEnabled());
    // On this board the editor forces UseTag on and empties the link field, whatever could be
    // typed. The saved file shows both.
    EXPECT_TRUE(w.useTagCheckBox()->isChecked());
    EXPECT_FALSE(w.useTagCheckBox()->isEnabled());
    EXPECT_TRUE(w.sakujoPasswordText()->isEnabled()) << "\"/mes/\" keeps the deletion key";
    EXPECT_FALSE(w.hogoPasswordText()->isEnabled());
    commitText(body(), u"旧形式"_s);
    ASSERT_TRUE(editor().saveMessageEditorContents());
    const PlistDict saved = postFile(postNames().first());
    EXPECT_TRUE(saved.string(u"wr_lurl").isEmpty());
    EXPECT_EQ(saved.string(u"UseTag"), u"YES"_s);
}

TEST_F(MessageEditorWindowTest, RefusalsLeaveTheEditorAsItIs)
{
    // A forum row (no board): nothing to post to.
    controller->browser().selectBoardRow(0, Reveal::Scroll);
    // A forum row has no board, so a new message is refused with an alert. menu() still reports
    // that the command ran.
    controller->browser().clickForumKaigishitsuTable();
    EXPECT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"EditMessageDontWriteAlertTitle"));
    EXPECT_FALSE(editorWindow().isVisible());
    // A comment without a selected message.
    selectBoard(u"new1"_s);
    // With no message selected there is nothing to answer, so a second alert follows.
    controller->browser().deselectMessages();
    EXPECT_TRUE(menu(u"FileNewCommentMenuTitle"_s));
    EXPECT_EQ(alerts.alerts().size(), 2);
    EXPECT_FALSE(editorWindow().isVisible());

    // The editor already open.
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    // Unsaved text that the refusals below must leave untouched.
    commitText(body(), u"書きかけ"_s);
    // Clearing the alerts lets the counts below start from zero.
    alerts.clear();
    selectBoard(u"new1"_s, 0);
    EXPECT_TRUE(menu(u"FileNewCommentMenuTitle"_s));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"EditMessageIsOpenedAlertTitle"));
    EXPECT_EQ(body()->toPlainText(), u"書きかけ"_s);
    // An open choice is queued, so an empty openRequests() proves no panel was asked for.
    files.queueOpenChoice(std::nullopt);
    EXPECT_FALSE(menu(u"FileOpenMenuTitle"_s)) << "Open is disabled while the editor is visible";
    // Calling openFile directly, past the disabled menu item, is refused with an alert too.
    controller->editors()->openFile();
    EXPECT_EQ(alerts.alerts().size(), 2);
    EXPECT_TRUE(files.openRequests().isEmpty());

    // Hidden with unsaved changes: a beep.
    editorWindow().hide();
    // With the editor hidden but unsaved, a new message only beeps and keeps the text.
    EXPECT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_EQ(body()->toPlainText(), u"書きかけ"_s);
}

TEST_F(MessageEditorWindowTest, SavingTwiceOverwritesAndASecondMessageInTheSameSecondGetsItsOwnFile)
{
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    commitText(body(), u"一回目"_s);
    ASSERT_TRUE(editor().saveMessageEditorContents());
    commitText(body(), u"、二回目"_s);
    // The second save writes to the same target, so Post still holds one file that contains both
    // texts.
    ASSERT_TRUE(editor().saveMessageEditorContents());
    ASSERT_EQ(postNames().size(), 1);
    const QString first = postNames().first();
    EXPECT_EQ(postFile(first).string(u"wr_con1"), u"一回目、二回目"_s);
    editorWindow().close();

    // The next message gets the same name when opened within the same second; here another
    // file stands under its name for certain.
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    // A new editor's target name repeats when it is opened within the same second as the first
    // message.
    const QString target = editor().state().paths().target;
    // A file stands at the target either way, so each run tests the same case: the first message
    // on a same-second run, otherwise the file written here.
    const bool sameSecond = QFileInfo::exists(target);
    if (!sameSecond) {
        ASSERT_TRUE(PropertyList::writeFile(target, PlistDict{{u"wr_con1"_s, u"別のファイル"_s}}));
    }
    // This text must still be in the file at the target after the save.
    const QString other = sameSecond ? u"一回目、二回目"_s : u"別のファイル"_s;
    commitText(body(), u"別の発言"_s);
    // Saving finds the target taken and writes to the same name with -2 appended, leaving the
    // other file alone.
    ASSERT_TRUE(editor().saveMessageEditorContents());
    EXPECT_EQ(postFile(QFileInfo(target).fileName()).string(u"wr_con1"), other);
    EXPECT_EQ(editor().state().paths().target, target + u"-2");
    EXPECT_EQ(postFile(QFileInfo(target).fileName() + u"-2").string(u"wr_con1"), u"別の発言"_s);
}

TEST_F(MessageEditorWindowTest, DraftLeavesPostAndComesBackIntoPost)
{
    selectBoard(u"new1"_s, 0);
    ASSERT_TRUE(menu(u"FileNewCommentMenuTitle"_s));
    // The proposed Re: title is cleared, so the title is only the half-width text.
    editorWindow().titleText()->clear();
    commitText(editorWindow().titleText(), u"ﾄﾞﾗﾌﾄ"_s);
    commitText(body(), u"下書きの本文"_s);
    // The message is queued first; saving it as a draft must then move it out of Post.
    ASSERT_TRUE(editor().saveMessageEditorContents());
    const QString queued = editor().state().paths().target;
    ASSERT_TRUE(QFileInfo::exists(queued));

    // Save as draft: the panel starts in Drafts and proposes the converted title.
    const QString draft = DataFolder(data).draftsPath() + u"/ドラフト";
    // The panel is scripted to choose this path. It proposes the title with its kana made
    // full-width.
    files.queueSaveChoice(draft);
    commitText(body(), u"。"_s);
    ASSERT_TRUE(editor().saveAsDraftMessageEditorContents());
    ASSERT_EQ(files.saveRequests().size(), 1);
    EXPECT_EQ(files.saveRequests().first().startFolder, DataFolder(data).draftsPath());
    EXPECT_EQ(files.saveRequests().first().proposedName, u"ドラフト"_s);
    EXPECT_FALSE(QFileInfo::exists(queued)) << "the queued copy left Post";
    const PlistDict saved = PropertyList::readDictionaryFile(draft).value_or(PlistDict());
    // The draft remembers the Post path it left, so saving it later queues it at the same file.
    EXPECT_EQ(saved.string(u"savedPostFilePath"), queued);
    EXPECT_EQ(saved.string(u"wr_con1"), u"下書きの本文。"_s);
    editorWindow().close();
    EXPECT_TRUE(alerts.alerts().isEmpty());

    // Open it again (the panel starts in Post) and save: queued again, the draft gone.
    files.queueOpenChoice(draft);
    ASSERT_TRUE(menu(u"FileOpenMenuTitle"_s));
    // Open's panel starts in Post and loads the draft unmodified.
    EXPECT_EQ(files.openRequests().first().startFolder, DataFolder(data).postPath());
    ASSERT_TRUE(editorWindow().isVisible());
    EXPECT_EQ(body()->toPlainText(), u"下書きの本文。"_s);
    EXPECT_EQ(editorWindow().titleText()->text(), u"ドラフト"_s);
    EXPECT_FALSE(editor().isEdited());
    body()->moveCursor(QTextCursor::End);
    commitText(body(), u"追記"_s);
    // Saving the reopened draft writes to the remembered Post path and deletes the draft.
    ASSERT_TRUE(editor().saveMessageEditorContents());
    EXPECT_FALSE(QFileInfo::exists(draft));
    EXPECT_EQ(PropertyList::readDictionaryFile(queued).value_or(PlistDict()).string(u"wr_con1"),
              u"下書きの本文。追記"_s);
    // The remembered path is dropped from the queued copy.
    EXPECT_FALSE(postFile(QFileInfo(queued).fileName()).contains(u"savedPostFilePath"));
    EXPECT_TRUE(draftNames().isEmpty());

    // An unreadable file is ignored without a word.
    editorWindow().close();
    // A file that is not a property list.
    const QString broken = dir.writeFile(u"broken"_s, "not a property list");
    files.queueOpenChoice(broken);
    ASSERT_TRUE(menu(u"FileOpenMenuTitle"_s));
    // Opening it shows no editor and no alert.
    EXPECT_FALSE(editorWindow().isVisible());
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

TEST_F(MessageEditorWindowTest, TheCloseQuestionsThreeAnswers)
{
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    // Typing a deletion key alone asks nothing.
    QTest::keyClicks(editorWindow().sakujoPasswordText(), u"key"_s);
    // The deletion key alone does not count as an edit, so closing asks nothing.
    EXPECT_TRUE(editorWindow().close());
    EXPECT_TRUE(alerts.alerts().isEmpty());

    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    commitText(body(), u"閉じる前"_s);
    alerts.queueAnswer(AlertAnswer::Other); // cancel
    EXPECT_FALSE(editorWindow().close());
    ASSERT_EQ(alerts.alerts().size(), 1);
    // The buttons are Save, Don't Save and Cancel; Default, Alternate and Other choose them in
    // this test.
    EXPECT_EQ(alerts.alerts().first().buttons,
              (QStringList{uiText(u"EditMessageSaveAlertSave"), uiText(u"EditMessageSaveAlertNoSave"),
                           uiText(u"EditMessageSaveAlertCancel")}));
    EXPECT_TRUE(editorWindow().isVisible());
    EXPECT_EQ(body()->toPlainText(), u"閉じる前"_s);
    EXPECT_TRUE(editor().isEdited());

    // Save, when writing fails: the window stays, the user is told, nothing is written.
    alerts.queueAnswer(AlertAnswer::Default);
    // The hook fails the Sync step with EIO and lets the other steps succeed. It is cleared right
    // away so the later saves work.
    AtomicFile::setFaultHook([](AtomicFile::Step step) { return step == AtomicFile::Step::Sync ? EIO : 0; });
    EXPECT_FALSE(editorWindow().close());
    AtomicFile::setFaultHook({});
    // Three alerts by now: the cancelled question, this question and the save error.
    ASSERT_EQ(alerts.alerts().size(), 3);
    EXPECT_EQ(alerts.alerts().at(2).title, uiText(u"EditMessageSaveErrorTitle"));
    // The error message carries the system's text for EIO.
    EXPECT_THAT(alerts.alerts().at(2).message.toStdString(), ::testing::HasSubstr("Input/output error"));
    EXPECT_TRUE(editorWindow().isVisible());
    EXPECT_TRUE(editor().isEdited());
    EXPECT_TRUE(postNames().isEmpty());

    // Save: written, closed.
    alerts.queueAnswer(AlertAnswer::Default);
    EXPECT_TRUE(editorWindow().close());
    EXPECT_FALSE(editorWindow().isVisible());
    ASSERT_EQ(postNames().size(), 1);
    EXPECT_EQ(postFile(postNames().first()).string(u"wr_con1"), u"閉じる前"_s);

    // Don't save: closed, nothing written.
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    commitText(body(), u"捨てる"_s);
    alerts.queueAnswer(AlertAnswer::Alternate);
    EXPECT_TRUE(editorWindow().close());
    // Don't Save also clears the edited state and deletes the autosave file.
    EXPECT_FALSE(editor().isEdited());
    EXPECT_EQ(postNames().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(editor().autosave().path()));
}

TEST_F(MessageEditorWindowTest, QuittingWithAnUnsavedMessageAsks)
{
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    commitText(body(), u"終了前"_s);

    // Cancel at the quit question, so the application does not quit.
    alerts.queueAnswer(AlertAnswer::Other);
    controller->terminate();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(body()->toPlainText(), u"終了前"_s);
    EXPECT_TRUE(editor().isEdited());

    // Save refused by a failing write: still running.
    alerts.queueAnswer(AlertAnswer::Default);
    // This time the Rename step fails with EACCES; the failed save stops the quit as well.
    AtomicFile::setFaultHook(
        [](AtomicFile::Step step) { return step == AtomicFile::Step::Rename ? EACCES : 0; });
    controller->terminate();
    AtomicFile::setFaultHook({});
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(editor().isEdited());

    // With writing working again, Save writes the message and the application quits once.
    alerts.queueAnswer(AlertAnswer::Default);
    controller->terminate();
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(postNames().size(), 1);
    EXPECT_EQ(postFile(postNames().first()).string(u"wr_con1"), u"終了前"_s);
}

TEST_F(MessageEditorWindowTest, QuittingWithoutSavingQuitsAndForgetsTheAutosave)
{
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    commitText(body(), u"捨てて終了"_s);
    // The autosave is forced to exist first, so its removal on quitting without saving can be
    // seen.
    ASSERT_TRUE(editor().autosave().writeNow());
    alerts.queueAnswer(AlertAnswer::Alternate);
    controller->terminate();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(postNames().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(editor().autosave().path()));
}

TEST_F(MessageEditorWindowTest, AKilledEditorsTextIsOfferedAtTheNextStart)
{
    selectBoard(u"new1"_s, 1);
    ASSERT_TRUE(menu(u"FileNewCommentMenuTitle"_s));
    // A short interval lets the autosave write by itself within the wait below.
    editor().autosave().setInterval(20);
    // The commit appends to the proposed Re:title 2, giving the title checked after the restore.
    commitText(editorWindow().titleText(), u" 追記"_s);
    commitText(body(), u"落ちる前の本文"_s);
    const QString autosave = editor().autosave().path();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(autosave), 5000);
    EXPECT_TRUE(QFileInfo(autosave).fileName().startsWith(u'.')) << "no listing sees it";
    EXPECT_EQ(QFileInfo(autosave).absolutePath(), DataFolder(data).draftsPath());
    const QString target = editor().state().paths().target;

    // Killed: no quit, no question, nothing saved.
    controller.reset();
    EXPECT_TRUE(postNames().isEmpty());
    ASSERT_TRUE(QFileInfo::exists(autosave));

    // Restore: the editor comes back with the text, still unsaved, saving to the same place.
    alerts.queueAnswer(AlertAnswer::Default);
    ASSERT_TRUE(start());
    // Nothing is asked right after start(); the question comes later, so the test waits for it.
    EXPECT_TRUE(alerts.alerts().isEmpty()) << "asked once the main window shows";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !alerts.alerts().isEmpty(); }, 5000));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"EditorRestoreAlertTitle"));
    ASSERT_TRUE(editorWindow().isVisible());
    EXPECT_EQ(body()->toPlainText(), u"落ちる前の本文"_s);
    EXPECT_EQ(editorWindow().titleText()->text(), u"Re:title 2 追記"_s);
    EXPECT_TRUE(editor().isEdited());
    // The restored editor saves to the same target it had before.
    EXPECT_EQ(editor().state().paths().target, target);
    ASSERT_TRUE(editor().saveMessageEditorContents());
    EXPECT_EQ(postNames(), QStringList{QFileInfo(target).fileName()});
    EXPECT_FALSE(QFileInfo::exists(autosave)) << "saving removes the autosave";

    // Discard at the next start throws it away.
    commitText(body(), u"もう一度"_s);
    // A fresh autosave is written for the discard case.
    ASSERT_TRUE(editor().autosave().writeNow());
    controller.reset();
    alerts.clear();
    // Alternate discards: no editor opens and the autosave file is deleted.
    alerts.queueAnswer(AlertAnswer::Alternate);
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !alerts.alerts().isEmpty(); }, 5000));
    EXPECT_EQ(alerts.alerts().size(), 1);
    EXPECT_FALSE(editorWindow().isVisible());
    EXPECT_FALSE(QFileInfo::exists(autosave));
    controller.reset();
    alerts.clear();
    ASSERT_TRUE(start());
    // The third start has no autosave left, and the short wait gives a late question time to show.
    QTest::qWait(50);
    EXPECT_TRUE(alerts.alerts().isEmpty()) << "asked once";
}

TEST_F(MessageEditorWindowTest, JapaneseInputInEveryFieldAndTheBody)
{
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    MessageEditorWindow& w = editorWindow();
    commitText(w.titleText(), u"題名"_s);
    EXPECT_TRUE(editor().isEdited()) << "a committed text is an edit";
    // Every single-line field accepts input method text.
    for (QLineEdit* field : {w.nameText(), w.mailAddressText(), w.titleText(), w.linkText(), w.postURLText(),
                             w.sakujoPasswordText(), w.hogoPasswordText()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_TRUE(field->testAttribute(Qt::WA_InputMethodEnabled));
        field->clear();
        commitText(field, u"日本語"_s);
        EXPECT_EQ(field->text(), u"日本語"_s);
    }
    EXPECT_TRUE(body()->testAttribute(Qt::WA_InputMethodEnabled));
    body()->clear();
    // The window's modified mark is cleared before the body commit, which must set the edited
    // state again.
    w.setWindowModified(false);
    commitText(body(), u"かな漢字"_s);
    EXPECT_EQ(body()->toPlainText(), u"かな漢字"_s);
    EXPECT_TRUE(editor().isEdited());
    EXPECT_EQ(w.mojisuText()->text(), u"8"_s) << "two bytes a character";
    // Each ASCII letter counts one byte: 8 + 1996 = 2004.
    commitText(body(), QString(1996, u'a'));
    EXPECT_EQ(w.mojisuText()->text(), u"2004"_s);
}

TEST_F(MessageEditorWindowTest, LongBodyWarnsAndIsSavedAnyway)
{
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    // 1999 kana at two bytes each plus one letter make 3999 bytes, which saves without a warning.
    commitText(body(), QString(1999, u'あ') + u'a');
    ASSERT_TRUE(editor().saveMessageEditorContents());
    EXPECT_TRUE(alerts.alerts().isEmpty()) << "3999 bytes";
    // One more letter reaches 4000 bytes and brings the warning, but the file is still written.
    commitText(body(), u"b"_s);
    ASSERT_TRUE(editor().saveMessageEditorContents());
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"EditMessageLeargeSizeTitle"));
    // The saved body holds all 2001 characters.
    EXPECT_EQ(postFile(postNames().first()).string(u"wr_con1").size(), 2001);
}

TEST_F(MessageEditorWindowTest, EditingAidsAreSingleUndoSteps)
{
    // A quote mark, a quote prefix, an alignment width of 10 and one signature that uses
    // %MYHANDLE.
    preferences->set(Pref::DefaultInyouFu, u"> "_s);
    preferences->set(Pref::DefaultInyouZenchiMojiretsu, u"引用:"_s);
    preferences->set(Pref::KetaSoroeSetteiChi, 10);
    preferences->set(Pref::SignatureArray, QVariantList{QVariantMap{{u"Description"_s, u"家"_s},
                                                                    {u"Contents"_s, u"-- %MYHANDLE"_s}}});
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    activateEditor();
    commitText(body(), u"本文"_s);

    // Two lines with an empty one between them. The mark goes only on text lines, with the prefix
    // on its own line before them.
    QGuiApplication::clipboard()->setText(u"a\n\nb"_s);
    ASSERT_TRUE(menu(u"HensyuuInyoutoshitePasteMenuTitle"_s));
    EXPECT_EQ(body()->toPlainText(), u"本文引用:\n> a\n\n> b"_s);
    // One undo removes the whole quoted paste.
    body()->undo();
    EXPECT_EQ(body()->toPlainText(), u"本文"_s);

    // A bold tag around a selected word; an anchor leaves the caret inside href.
    QTextCursor cursor = body()->textCursor();
    cursor.setPosition(0);
    // Selects the two characters 本文.
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    body()->setTextCursor(cursor);
    ASSERT_TRUE(menu(u"HensyuuTagPasteAnchorMenuTitle"_s));
    EXPECT_EQ(body()->toPlainText(), u"<a href=\"\" target=\"_blank\">本文</a>"_s);
    // Position 9 lies just inside the empty href quotes, because <a href=" is nine characters
    // long.
    EXPECT_EQ(body()->textCursor().position(), 9);
    commitText(body(), u"http://x/"_s);
    EXPECT_EQ(body()->toPlainText(), u"<a href=\"http://x/\" target=\"_blank\">本文</a>"_s);
    // Two undos: one for the typed URL and one for the tag insertion.
    body()->undo();
    body()->undo();
    EXPECT_EQ(body()->toPlainText(), u"本文"_s);

    // Alignment of the paragraph of the caret only.
    body()->setPlainText(u"0123456789abcdef\nあいうえおかきくけこ"_s);
    activateEditor();
    cursor = body()->textCursor();
    // Position 20 lies in the second paragraph: 16 characters, the line break, then three more.
    cursor.setPosition(20);
    body()->setTextCursor(cursor);
    ASSERT_TRUE(menu(u"HensyuKetasoroeKetasoroeJikkouMenuTitle"_s));
    // Only the caret's paragraph is wrapped. Five full-width characters fill the 10 columns, so it
    // breaks after お; the first line, 16 columns, is left as it is.
    EXPECT_EQ(body()->toPlainText(), u"0123456789abcdef\nあいうえお\nかきくけこ"_s);
    body()->undo();
    EXPECT_EQ(body()->toPlainText(), u"0123456789abcdef\nあいうえおかきくけこ"_s);

    // A signature, its placeholders expanded.
    body()->moveCursor(QTextCursor::End);
    // Item 1 is the first signature, inserted with %MYHANDLE expanded; the pull-down then goes
    // back to item 0.
    editorWindow().syomeiPullDown()->activated(1);
    EXPECT_TRUE(body()->toPlainText().endsWith(u"-- ねこ太郎"_s)) << body()->toPlainText().toStdString();
    EXPECT_EQ(editorWindow().syomeiPullDown()->currentIndex(), 0);
    // The inserted signature is one undo step.
    body()->undo();
    EXPECT_EQ(body()->toPlainText(), u"0123456789abcdef\nあいうえおかきくけこ"_s);
}

TEST_F(MessageEditorWindowTest, MenuItemsFollowTheWindowInFront)
{
    controller->validateMenus();
    // validateMenus runs before each read, so the state matches the window now in front.
    const auto enabled = [this](const char16_t* key) {
        controller->validateMenus();
        return controller->menus().action(QString::fromUtf16(key))->isEnabled();
    };
    EXPECT_FALSE(enabled(u"FileSaveMenuTitle"));
    EXPECT_FALSE(enabled(u"MessageEditorPreviewMenuTitle"));
    EXPECT_TRUE(enabled(u"FileOpenMenuTitle"));
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    activateEditor();
    EXPECT_TRUE(enabled(u"FileSaveMenuTitle"));
    EXPECT_TRUE(enabled(u"FileSaveAsDraftMenuTitle"));
    EXPECT_TRUE(enabled(u"HensyuuTagPasteBoldMenuTitle"));
    EXPECT_TRUE(enabled(u"HensyuKetasoroeKetasoroeJikkouMenuTitle"));
    EXPECT_TRUE(enabled(u"MessageEditorPreviewMenuTitle"));
    EXPECT_FALSE(enabled(u"FileOpenMenuTitle"));
    editorWindow().titleText()->setFocus();
    EXPECT_FALSE(enabled(u"HensyuKetasoroeKetasoroeJikkouMenuTitle")) << "the body must have the focus";
    // The editor window shows the same menus.
    EXPECT_EQ(editorWindow().menuBar()->actions().size(), controller->window().menuBar()->actions().size());

    // With the main window active again, the editor's commands turn off.
    controller->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&controller->window()));
    EXPECT_FALSE(enabled(u"FileSaveMenuTitle"));
    EXPECT_FALSE(enabled(u"HensyuuInyoutoshitePasteMenuTitle"));
}

TEST_F(MessageEditorWindowTest, PreviewShowsTheBodyAsTyped)
{
    selectBoard(u"new1"_s);
    ASSERT_TRUE(menu(u"FileNewMessageMenuTitle"_s));
    commitText(body(), u"一行目<b>太字</b>\n二行目"_s);
    // With UseTag on, the preview renders the tags; with it off, they show as text.
    editorWindow().useTagCheckBox()->setChecked(true);
    ASSERT_TRUE(menu(u"MessageEditorPreviewMenuTitle"_s));
    QTextBrowser* view = editor().preview().previewTextView();
    EXPECT_TRUE(editor().preview().isVisible());
    EXPECT_EQ(view->toPlainText(), u"一行目太字\n二行目"_s) << "two lines, the tags rendered";
    EXPECT_TRUE(view->isReadOnly());

    editorWindow().useTagCheckBox()->setChecked(false);
    // The window's button refreshes the same preview view.
    editorWindow().previewButton()->click();
    EXPECT_EQ(view->toPlainText(), u"一行目<b>太字</b>\n二行目"_s);
}

TEST_F(MessageEditorWindowTest, TheBodysFontIsKeptAcrossRuns)
{
    QFont font = editor().contentsFont();
    font.setFamily(u"Monospace"_s);
    font.setPointSizeF(17);
    // The font is set before quitting, so terminate() can store it in the preferences.
    editor().setContentsFont(font);
    controller->terminate();
    ASSERT_EQ(quits, 1);
    EXPECT_EQ(preferences->get(Pref::MessageEditorContentsFontSize), 17.0);
    EXPECT_EQ(preferences->get(Pref::MessageEditorContentsFontName), font.family());

    controller.reset();
    // A new run reads the font back from the preferences.
    ASSERT_TRUE(start());
    EXPECT_EQ(editor().contentsFont().pointSizeF(), 17.0);
    EXPECT_EQ(editor().contentsFont().family(), font.family());
}

} // namespace
} // namespace tavrel::test
