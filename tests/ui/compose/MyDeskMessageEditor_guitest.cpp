// The MyDesk message editor: a private message to the author of the selected message, queued
// in Post for the next patrol, saved as a draft and queued again, and its questions.

#include "app/compose/EditorAutosave.h"
#include "platform/AlertPanel.h"
#include "ui/EditorFixture.h"
#include "ui/compose/MyDeskMessageEditorCntl.h"
#include "ui/compose/MyDeskMessageEditorWindow.h"
#include "uitexts/UiTexts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QRegularExpression>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

// Drives the MyDesk editor with the same EditorFixture helpers, reaching its controller and window
// through the controller's editors. Opening it on a selected message fills the recipient fields
// from that message, and saving writes a property list into Post. A draft is saved out of Post but
// remembers its Post path. Open later brings it back into the MyDesk editor, and saving then
// queues it at that path. Close, quit and a restart after a forced autosave each ask about unsaved
// text.
class MyDeskMessageEditorTest : public EditorFixture
{
protected:
    MyDeskMessageEditorCntl& desk() { return controller->editors()->myDeskMessageEditorController(); }
    MyDeskMessageEditorWindow& deskWindow() { return desk().window(); }

    // File menu commands act on the MyDesk editor only while its window is active.
    void activateDesk()
    {
        deskWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&deskWindow()));
    }
};

TEST_F(MyDeskMessageEditorTest, AMessageToThePosterIsQueuedInPost)
{
    selectBoard(u"new1"_s, 1);
    // Gives message 2 the ID marker and a half-width name, so the fields below are filled from
    // them.
    controller->browser().list().changeRecords({1}, [](MessageRecord& record) {
        record.setContents(u"<p>本文</p><span class=\"id\">[TAV00002]</span>"_s);
        record.setName(u"ﾊﾅｺ"_s);
    });
    ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    ASSERT_TRUE(deskWindow().isVisible());
    // The ID is the bracketed text in the id span. The name is shown as written, still half-width.
    EXPECT_EQ(deskWindow().idTextField()->text(), u"TAV00002"_s);
    EXPECT_EQ(deskWindow().nameTextField()->text(), u"ﾊﾅｺ"_s);
    EXPECT_TRUE(deskWindow().contentsTextView()->toPlainText().isEmpty());
    EXPECT_FALSE(desk().isEdited());

    // The no-break space and the half-width kana come out in the saved file as a plain space and
    // full-width kana.
    commitText(deskWindow().contentsTextView(), u"ﾃｽﾄの便り\u00a0です"_s);
    EXPECT_TRUE(desk().isEdited());
    activateDesk();
    controller->validateMenus();
    EXPECT_TRUE(controller->menus().action(u"FileSaveMenuTitle"_s)->isEnabled());
    EXPECT_FALSE(controller->menus().action(u"HensyuuTagPasteBoldMenuTitle"_s)->isEnabled())
        << "the tags belong to the message editor";
    ASSERT_TRUE(menu(u"FileSaveMenuTitle"_s));
    EXPECT_FALSE(desk().isEdited());

    ASSERT_EQ(postNames().size(), 1);
    const QString name = postNames().first();
    EXPECT_TRUE(QRegularExpression(u"^message\\.\\d{10}$"_s).match(name).hasMatch()) << name.toStdString();
    const PlistDict saved = postFile(name);
    // Five keys in this order; the last is the Post path the file was saved to.
    EXPECT_EQ(saved.keys(), (QStringList{u"toid"_s, u"toname"_s, u"message"_s, u"IsMyDeskMessage"_s,
                                         u"savedPostFilePath"_s}));
    EXPECT_EQ(saved.string(u"toid"), u"TAV00002"_s);
    // The name is made full-width only in the saved file.
    EXPECT_EQ(saved.string(u"toname"), u"ハナコ"_s);
    EXPECT_EQ(saved.string(u"message"), u"テストの便り です"_s);
    EXPECT_TRUE(saved.value(u"IsMyDeskMessage").toBool());
    EXPECT_EQ(saved.string(u"savedPostFilePath"), DataFolder(data).postPath() + u'/' + name);

    // Another while it is open: refused.
    EXPECT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"EditMessageIsOpenedAlertTitle"));
}

TEST_F(MyDeskMessageEditorTest, RecipientFieldsWithoutTheIDMarkerOrWithoutAMessage)
{
    // Message 1 has no ID marker, so only the name is filled.
    selectBoard(u"new1"_s, 0);
    ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    EXPECT_TRUE(deskWindow().idTextField()->text().isEmpty());
    EXPECT_EQ(deskWindow().nameTextField()->text(), u"name 1"_s);
    deskWindow().close();

    // With no message selected, both recipient fields start empty.
    controller->browser().deselectMessages();
    ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    EXPECT_TRUE(deskWindow().idTextField()->text().isEmpty());
    EXPECT_TRUE(deskWindow().nameTextField()->text().isEmpty());
    // Typing the ID by hand, through an input method as well.
    commitText(deskWindow().idTextField(), u"TAV00003"_s);
    EXPECT_TRUE(desk().isEdited());
    commitText(deskWindow().nameTextField(), u"花子"_s);
    EXPECT_EQ(deskWindow().nameTextField()->text(), u"花子"_s);
}

TEST_F(MyDeskMessageEditorTest, ADraftIsQueuedAgainAndLeavesDrafts)
{
    controller->browser().deselectMessages();
    ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    commitText(deskWindow().idTextField(), u"TAV00002"_s);
    commitText(deskWindow().nameTextField(), u"ﾊﾅｺ"_s);
    commitText(deskWindow().contentsTextView(), u"下書き"_s);
    // The Post target is fixed when the editor opens, before any save.
    const QString queued = desk().state().paths().target;
    const QString draft = DataFolder(data).draftsPath() + u"/ハナコ";
    files.queueSaveChoice(draft);
    // A draft save writes nothing to Post, and the draft keeps the target for later.
    ASSERT_TRUE(desk().saveAsDraftMessageEditorContents());
    EXPECT_EQ(files.saveRequests().first().proposedName, u"ハナコ"_s) << "the recipient's name, converted";
    EXPECT_TRUE(postNames().isEmpty());
    EXPECT_EQ(PropertyList::readDictionaryFile(draft).value_or(PlistDict()).string(u"savedPostFilePath"),
              queued);
    deskWindow().close();
    EXPECT_TRUE(alerts.alerts().isEmpty());

    // Open goes to the MyDesk editor for a MyDesk file.
    files.queueOpenChoice(draft);
    ASSERT_TRUE(menu(u"FileOpenMenuTitle"_s));
    // The draft opens in the MyDesk editor while the message editor stays hidden.
    ASSERT_TRUE(deskWindow().isVisible());
    EXPECT_FALSE(editorWindow().isVisible());
    EXPECT_EQ(deskWindow().contentsTextView()->toPlainText(), u"下書き"_s);
    EXPECT_EQ(desk().state().paths().target, queued);
    // Open is refused while the MyDesk editor is open.
    controller->editors()->openFile();
    EXPECT_EQ(alerts.alerts().size(), 1);

    // Saving the reopened draft queues it at its old target and deletes the draft.
    ASSERT_TRUE(desk().saveMessageEditorContents());
    EXPECT_FALSE(QFileInfo::exists(draft));
    EXPECT_EQ(postNames(), QStringList{QFileInfo(queued).fileName()});
    EXPECT_EQ(postFile(QFileInfo(queued).fileName()).string(u"message"), u"下書き"_s);
}

TEST_F(MyDeskMessageEditorTest, CloseAndQuitAskAboutUnsavedText)
{
    ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    commitText(deskWindow().contentsTextView(), u"書きかけ"_s);
    // Cancel keeps the window open with its text.
    alerts.queueAnswer(AlertAnswer::Other);
    EXPECT_FALSE(deskWindow().close());
    EXPECT_TRUE(deskWindow().isVisible());
    EXPECT_EQ(deskWindow().contentsTextView()->toPlainText(), u"書きかけ"_s);

    alerts.queueAnswer(AlertAnswer::Other);
    controller->terminate();
    EXPECT_EQ(quits, 0) << "quitting asks about the MyDesk message too";
    // The quit question is the second alert.
    EXPECT_EQ(alerts.alerts().size(), 2);

    // Alternate closes without saving and deletes the autosave.
    alerts.queueAnswer(AlertAnswer::Alternate);
    EXPECT_TRUE(deskWindow().close());
    EXPECT_TRUE(postNames().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(desk().autosave().path()));
}

TEST_F(MyDeskMessageEditorTest, SignaturesAndARestoredMessage)
{
    preferences->set(Pref::SignatureArray, QVariantList{QVariantMap{{u"Description"_s, u"署名"_s},
                                                                    {u"Contents"_s, u"-- %MYHANDLE"_s}}});
    selectBoard(u"new1"_s, 0);
    ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    QComboBox* pullDown = deskWindow().syomeiPulldownButton();
    // One entry sits above the single signature, and index 1 inserts that signature with the
    // handle expanded.
    ASSERT_EQ(pullDown->count(), 2);
    pullDown->activated(1);
    EXPECT_EQ(deskWindow().contentsTextView()->toPlainText(), u"-- ねこ太郎"_s);
    EXPECT_EQ(pullDown->currentIndex(), 0);
    // An autosave exists before the controller is dropped, so the next start offers it.
    ASSERT_TRUE(desk().autosave().writeNow());

    controller.reset();
    // Default answers the restore question with a restore.
    alerts.queueAnswer(AlertAnswer::Default);
    ASSERT_TRUE(start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !alerts.alerts().isEmpty(); }, 5000));
    ASSERT_EQ(alerts.alerts().size(), 1);
    ASSERT_TRUE(deskWindow().isVisible());
    EXPECT_EQ(deskWindow().contentsTextView()->toPlainText(), u"-- ねこ太郎"_s);
    // The recipient's name comes back with the text.
    EXPECT_EQ(deskWindow().nameTextField()->text(), u"name 1"_s);
    EXPECT_TRUE(desk().isEdited());
    // Only the MyDesk editor is restored.
    EXPECT_FALSE(editorWindow().isVisible());
}

} // namespace
} // namespace tavrel::test
