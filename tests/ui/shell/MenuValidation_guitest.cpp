// The enabling rules of the menus, by title key.

#include "store/MessageRecord.h"
#include "ui/common/MenuValidation.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrel {
namespace {

// Pairs a menu title key with a change that should disable its item. A key can appear in several
// rows, one per condition, and each row starts from a fresh record and context, so every condition
// is tested on its own.
struct Rule
{
    // Stored as Latin-1 text and turned into a QString for each row inside the loop below.
    const char* key;
    // Turns an all-enabling context into one where the item must be disabled; null for keys
    // that are never disabled.
    std::function<void(MenuContext&, MessageRecord&)> disable;
};

// For each row, the test first checks that the item is enabled in a context built to enable
// everything. It then applies only that row's change and checks that the item is now disabled.
// This shows that each listed condition disables its item by itself.
TEST(MenuValidation, EachRuleDisablesOnlyUnderItsCondition)
{
    // Repeated keys list separate conditions. For example, SousaCommentMotoMesMoveMenuTitle goes
    // off when the comment is "0" and also when there is no selected record. The last row has no
    // change, so it only checks that an unknown key validates as enabled.
    const Rule rules[] = {
        {"HensyuuTagPasteBoldMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.messageEditorIsKey = false; }},
        {"HensyuuInyoutoshitePasteMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.messageEditorIsKey = false; }},
        {"FileSaveMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.messageEditorIsKey = c.myDeskEditorIsKey = false; }},
        {"FileOpenMenuTitle", [](MenuContext& c, MessageRecord&) { c.messageEditorVisible = true; }},
        {"SousaCommentMotoMesMoveMenuTitle",
         [](MenuContext&, MessageRecord& r) { r.setComment(QStringLiteral("0")); }},
        {"SousaCommentMotoMesMoveMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.selectedRecord = nullptr; }},
        {"SousaAccsessDodOvozaMenuTitle", [](MenuContext& c, MessageRecord&) { c.workSheetIsKey = true; }},
        {"SousaAccsessDodOvozaMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.settingsListEditorVisible = true; }},
        {"SousaReadMidokuMenuTitle", [](MenuContext& c, MessageRecord&) { c.workSheetIsKey = true; }},
        {"SousaMesAttrMenuKidokuAllBoardTitle",
         [](MenuContext& c, MessageRecord&) { c.workSheetIsKey = true; }},
        {"SousaOpenThisMessageURLByBrowserMenuTitle",
         [](MenuContext&, MessageRecord& r) { r.setCommentURL(QString()); }},
        {"HensyuKetasoroeKetasoroeJikkouMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.editorContentsHasFocus = false; }},
        {"KankyouTsuushinSetteiMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.settingsListEditorVisible = true; }},
        {"FileTsuShinSetteiKanriMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.settingsEditorVisible = true; }},
        {"FileTsuShinSetteiKanriMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.communicationPanelVisible = true; }},
        {"WindowAddressBookMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.addressBookAvailable = false; }},
        {"SousaSendMailToHasshinsyaMenuTitle", [](MenuContext&, MessageRecord& r) { r.setEMail(QString()); }},
        {"CloseWindowMenuTitle", [](MenuContext& c, MessageRecord&) { c.secondaryWindowIsKey = false; }},
        {"ExpandAllThreadsMenuTitle", [](MenuContext& c, MessageRecord&) { c.messageListInColumns = false; }},
        {"CollapseAllThreadsMenuTitle",
         [](MenuContext& c, MessageRecord&) { c.messageListInColumns = false; }},
        {"FileDeleteMessageMenuTitle", [](MenuContext& c, MessageRecord&) { c.workSheetIsKey = true; }},
        {"FileDeleteMessageMenuTitle", [](MenuContext& c, MessageRecord&) { c.dataFolderBusy = true; }},
        {"SakujoPostFolderMenuTitle", [](MenuContext& c, MessageRecord&) { c.dataFolderBusy = true; }},
        {"SakujoSentMessageFolderMenuTitle", [](MenuContext& c, MessageRecord&) { c.dataFolderBusy = true; }},
        {"NoSuchMenuTitle", nullptr},
    };
    for (const Rule& rule : rules) {
        // Adds the key to any failure message. Rows that share a key are told apart only by their
        // order.
        SCOPED_TRACE(rule.key);
        const QString key = QString::fromLatin1(rule.key);
        // The record is rebuilt for every row with a comment, a comment URL and an e-mail address.
        // The rules empty or change these: a "0" comment, an empty URL or an empty e-mail address.
        MessageRecord record;
        record.setComment(QStringLiteral("3"));
        record.setCommentURL(QStringLiteral("https://example.com/3"));
        record.setEMail(QStringLiteral("a@example.com"));
        // Only the flags set here are raised. Every other field keeps its default, and the
        // baseline check at the next step needs those defaults to leave every key in the table
        // enabled.
        MenuContext context;
        context.messageEditorIsKey = true;
        context.editorContentsHasFocus = true;
        context.addressBookAvailable = true;
        context.secondaryWindowIsKey = true;
        context.messageListInColumns = true;
        context.selectedRecord = &record;
        EXPECT_TRUE(MenuValidation::validateMenuItem(key, context));
        // Rows without a change get only the baseline check.
        if (!rule.disable)
            continue;
        rule.disable(context, record);
        EXPECT_FALSE(MenuValidation::validateMenuItem(key, context));
    }
}

// The context raises workSheetIsKey, which disables several items in the table above. The comment
// move item must still be enabled here, while the lock item in the same context is expected to be
// disabled.
TEST(MenuValidation, CommentedMessageStaysAvailableWhileTheWorkSheetIsKey)
{
    MessageRecord record;
    record.setComment(QStringLiteral("3"));
    MenuContext context;
    context.workSheetIsKey = true;
    context.selectedRecord = &record;
    EXPECT_TRUE(
        MenuValidation::validateMenuItem(QStringLiteral("SousaCommentMotoMesMoveMenuTitle"), context));
    EXPECT_FALSE(
        MenuValidation::validateMenuItem(QStringLiteral("SousaMesAttrMenuLockThisMesTitle"), context));
}

} // namespace
} // namespace tavrel
