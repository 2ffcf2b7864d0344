// Replying from the MyDesk log: the MyDesk message editor opened on a record of the MyDesk
// log is addressed to its sender, and a message without a member ID is not queued.

#include "platform/AlertPanel.h"
#include "ui/EditorFixture.h"
#include "ui/MyDeskLog.h"
#include "ui/compose/MyDeskMessageEditorCntl.h"
#include "ui/compose/MyDeskMessageEditorWindow.h"
#include "uitexts/UiTexts.h"

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

class MyDeskReply : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        writeMyDeskLog(data);
        controller->makeTableNow();
    }

    MyDeskMessageEditorCntl& desk() { return controller->editors()->myDeskMessageEditorController(); }
    MyDeskMessageEditorWindow& deskWindow() { return desk().window(); }

    // File ▸ Save with the MyDesk editor in front.
    void saveFromMenu()
    {
        deskWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&deskWindow()));
        ASSERT_TRUE(menu(u"FileSaveMenuTitle"_s));
    }
};

TEST_F(MyDeskReply, AReplyToAMyDeskMessageIsAddressedToItsSender)
{
    // The rows of two senders; the name is the sender's as the log has it, without the ID.
    const struct
    {
        int row;
        QString id;
    } cases[] = {{0, u"ABC01234"_s}, {1, u"XYZ98765"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        selectBoard(u"message"_s, c.row);
        const QString logName = controller->browser().list().recordAt(c.row).name();
        ASSERT_TRUE(logName.endsWith(u"   "_s + c.id)) << logName.toStdString();
        const QString name = logName.chopped(c.id.size() + 3);
        ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
        ASSERT_TRUE(deskWindow().isVisible());
        EXPECT_EQ(deskWindow().idTextField()->text(), c.id);
        EXPECT_EQ(deskWindow().nameTextField()->text(), name);

        commitText(deskWindow().contentsTextView(), u"お返事です"_s);
        saveFromMenu();
        EXPECT_TRUE(alerts.alerts().isEmpty());
        EXPECT_FALSE(desk().isEdited());
        const QString queued = QFileInfo(desk().state().paths().target).fileName();
        const PlistDict saved = postFile(queued);
        EXPECT_EQ(saved.string(u"toid"), c.id);
        EXPECT_EQ(saved.string(u"toname"), name);
        EXPECT_EQ(saved.string(u"message"), u"お返事です"_s);
        deskWindow().close();
        ASSERT_TRUE(QFile::remove(DataFolder(data).postPath() + u'/' + queued));
    }
}

TEST_F(MyDeskReply, AMessageWithoutAMemberIDIsNotQueued)
{
    // The alert names the field, and what it holds when that is no member ID.
    const QString field = uiText(u"MyDeskMessageEditorIDTitle");
    const struct
    {
        QString id;
        QString message;
    } cases[] = {
        {QString(), uiText(u"MyDeskNoMemberIDAlertMessage").arg(field)},
        {u"   "_s, uiText(u"MyDeskNoMemberIDAlertMessage").arg(field)},
        {u"田中 ABC01234"_s, uiText(u"MyDeskInvalidMemberIDAlertMessage").arg(field, u"田中 ABC01234"_s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        alerts.clear();
        controller->browser().deselectMessages();
        ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
        commitText(deskWindow().idTextField(), c.id);
        commitText(deskWindow().contentsTextView(), u"宛先のない便り"_s);

        saveFromMenu();
        EXPECT_TRUE(postNames().isEmpty()) << "nothing is queued for a patrol to skip";
        ASSERT_EQ(alerts.alerts().size(), 1);
        EXPECT_EQ(alerts.alerts().first().title, uiText(u"MyDeskMemberIDAlertTitle"));
        EXPECT_TRUE(alerts.alerts().first().message.contains(field))
            << alerts.alerts().first().message.toStdString();
        EXPECT_EQ(alerts.alerts().first().message, c.message);
        EXPECT_TRUE(desk().isEdited()) << "the message stays in the editor, unsaved";
        EXPECT_TRUE(deskWindow().idTextField()->hasFocus());

        // Closing asks; Save is refused the same way and the window stays open.
        alerts.queueAnswer(AlertAnswer::Default);
        EXPECT_FALSE(deskWindow().close());
        EXPECT_TRUE(deskWindow().isVisible());
        EXPECT_TRUE(postNames().isEmpty());

        // A draft may still lack the ID.
        const QString draft = DataFolder(data).draftsPath() + u"/draft"_s;
        files.queueSaveChoice(draft);
        ASSERT_TRUE(desk().saveAsDraftMessageEditorContents());
        EXPECT_TRUE(QFileInfo::exists(draft));
        ASSERT_TRUE(QFile::remove(draft));
        deskWindow().close();
    }

    // With the ID typed it is queued, without the blanks around it.
    alerts.clear();
    controller->browser().deselectMessages();
    ASSERT_TRUE(menu(u"FileNewMyDeskMessageMenuTitle"_s));
    commitText(deskWindow().idTextField(), u" ABC01234 "_s);
    commitText(deskWindow().contentsTextView(), u"宛先のある便り"_s);
    saveFromMenu();
    EXPECT_TRUE(alerts.alerts().isEmpty());
    ASSERT_EQ(postNames().size(), 1);
    EXPECT_EQ(postFile(postNames().first()).string(u"toid"), u"ABC01234"_s);
}

} // namespace
} // namespace tavrel::test
