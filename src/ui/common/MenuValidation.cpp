/*
 * Decides whether a menu item is enabled from its title key and a MenuContext, checking the rules
 * in order so that the first matching rule gives the answer. Tag-paste items follow only whether
 * the message editor is the key window. Items in the work-sheet set wait while a log-cut or
 * deletion sheet is in front. Some items depend on fields of the selected record, and any key that
 * matches no rule is enabled.
 */
#include "ui/common/MenuValidation.h"

#include "store/MessageRecord.h"

#include <QSet>

namespace tavrel {

namespace {

using Keys = QSet<QString>;

// The static set is built on first use and shared by later calls.
const Keys& tagPasteKeys()
{
    static const Keys keys{
        QStringLiteral("HensyuuInyoutoshitePasteMenuTitle"),
        QStringLiteral("HensyuuTagPasteAnchorMenuTitle"),
        QStringLiteral("HensyuuTagPasteBoldMenuTitle"),
        QStringLiteral("HensyuuTagPasteItalicMenuTitle"),
        QStringLiteral("HensyuuTagPasteFontMenuTitle"),
        QStringLiteral("HensyuuTagPasteImageMenuTitle"),
        QStringLiteral("HensyuuTagPasteSubscriptMenuTitle"),
        QStringLiteral("HensyuuTagPasteSuperscriptMenuTitle"),
        QStringLiteral("HensyuuTagPasteUnderlineMenuTitle"),
        QStringLiteral("HensyuuTagPasteStrikeThroughMenuTitle"),
        QStringLiteral("HensyuuTagPasteTeletypeMenuTitle"),
    };
    return keys;
}

// Commands that must wait while the log cutting or the deletion sheet is in front.
const Keys& workSheetKeys()
{
    static const Keys keys{
        QStringLiteral("SousaAccsessDodOvozaMenuTitle"),
        QStringLiteral("SousaHatsugenNoZokuseiMenuTitle"),
        QStringLiteral("SousaLogCutMenuTitle"),
        QStringLiteral("FileDeleteMessageMenuTitle"),
        QStringLiteral("SousaMesAttrMenuMidokuThisMesTitle"),
        QStringLiteral("SousaMesAttrMenuMidokuThisBoardTitle"),
        QStringLiteral("SousaMesAttrMenuKidokuThisMesTitle"),
        QStringLiteral("SousaMesAttrMenuKidokuThisBoardTitle"),
        QStringLiteral("SousaMesAttrMenuKidokuAllBoardTitle"),
        QStringLiteral("SousaMesAttrMenuLockThisMesTitle"),
        QStringLiteral("SousaMesAttrMenuDeleteThisMesTitle"),
        QStringLiteral("SousaMesAttrMenuKaijoThisMesTitle"),
        QStringLiteral("SousaReadMidokuMenuTitle"),
    };
    return keys;
}

// Reads a string field through a member-function pointer, such as commentURL or eMail. The result
// is false for a null record or an empty field.
bool hasText(const MessageRecord* record, const QString& (MessageRecord::*field)() const)
{
    return record && !(record->*field)().isEmpty();
}

} // namespace

bool MenuValidation::validateMenuItem(const QString& key, const MenuContext& c)
{
    const MessageRecord* record = c.selectedRecord;
    if (tagPasteKeys().contains(key))
        return c.messageEditorIsKey;
    if (key == u"FileSaveAsDraftMenuTitle" || key == u"FileSaveMenuTitle")
        return c.messageEditorIsKey || c.myDeskEditorIsKey;
    if (key == u"FileOpenMenuTitle")
        return !c.messageEditorVisible;
    if (key == u"MessageEditorPreviewMenuTitle")
        return c.messageEditorVisible;
    // Needs a selected record whose comment field is not the text "0"; with no selection the item
    // is disabled.
    if (key == u"SousaCommentMotoMesMoveMenuTitle")
        return record && record->comment() != u"0";
    // These two keys are also in the work-sheet set, but their own rules come first and add
    // conditions beyond the sheet check, so the set test never decides them.
    if (key == u"SousaAccsessDodOvozaMenuTitle")
        return !c.workSheetIsKey && !c.settingsListEditorVisible;
    if (key == u"FileDeleteMessageMenuTitle")
        return !c.workSheetIsKey && !c.dataFolderBusy;
    if (key == u"SakujoPostFolderMenuTitle" || key == u"SakujoSentMessageFolderMenuTitle")
        return !c.dataFolderBusy;
    // For example, the read-next command is disabled while a work sheet is the key window and
    // enabled otherwise.
    if (workSheetKeys().contains(key))
        return !c.workSheetIsKey;
    if (key == u"HensyuuBubunCopyMessageURLMenuTitle" || key == u"SousaOpenThisMessageURLByBrowserMenuTitle")
        return hasText(record, &MessageRecord::commentURL);
    // Requires both the editor window to be the key window and the focus to be in its contents
    // text.
    if (key == u"HensyuKetasoroeKetasoroeJikkouMenuTitle")
        return c.messageEditorIsKey && c.editorContentsHasFocus;
    if (key == u"KankyouTsuushinSetteiMenuTitle")
        return !c.settingsListEditorVisible;
    if (key == u"FileTsuShinSetteiKanriMenuTitle")
        return !c.settingsEditorVisible && !c.communicationPanelVisible;
    if (key == u"SousaAddAddressBookMenuTitle" || key == u"WindowAddressBookMenuTitle")
        return c.addressBookAvailable;
    if (key == u"SousaSendMailToHasshinsyaMenuTitle")
        return hasText(record, &MessageRecord::eMail);
    if (key == u"CloseWindowMenuTitle")
        return c.secondaryWindowIsKey;
    if (key == u"ExpandAllThreadsMenuTitle" || key == u"CollapseAllThreadsMenuTitle")
        return c.messageListInColumns;
    // Keys without a rule, including misspelled or unknown ones, are enabled.
    return true;
}

} // namespace tavrel
