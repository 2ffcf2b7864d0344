/*
 * Owns both message editors, the template editor and the signature settings window, all sharing
 * one template expander and one clock. It opens a file in the editor that suits it and sends the
 * save commands to whichever editor is the key window. At quit, it asks about each editor's
 * unsaved changes in turn. It also offers to restore each editor's pending autosave.
 */
#include "ui/compose/EditorWindows.h"

#include "app/compose/EditorAutosave.h"
#include "platform/AlertPanel.h"
#include "platform/FilePanel.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "store/OutgoingMessageFile.h"
#include "ui/common/MenuValidation.h"
#include "ui/common/SheetPlacement.h"
#include "ui/compose/EditorAlerts.h"
#include "ui/compose/MessageEditor.h"
#include "ui/compose/MessageEditorWindow.h"
#include "ui/compose/MyDeskMessageEditorCntl.h"
#include "ui/compose/MyDeskMessageEditorWindow.h"
#include "ui/compose/MyMessageTemplateEdit.h"
#include "ui/compose/TVLSyomeiSettei.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace tavrel {

namespace {

// The menus of `main` in `window`'s own menu bar as well.
void shareMenus(QMenuBar* main, QMainWindow* window)
{
    // With no main menu bar nothing is shared.
    if (!main)
        return;
    for (QAction* item : main->actions()) {
        // Only items that carry a submenu are added, and each QMenu is the main bar's own rather
        // than a copy.
        if (item->menu())
            window->menuBar()->addMenu(item->menu());
    }
}

} // namespace

EditorWindows::EditorWindows(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
    , m_expander(setup.preferences)
{
    // Filled into m_setup before the editors are made, and the editors take m_setup.now, so they
    // get this default too.
    if (!m_setup.now)
        m_setup.now = [] { return QDateTime::currentDateTime(); };
    m_messageEditor = std::make_unique<MessageEditor>(
        MessageEditor::Collaborators{setup.dataFolder, setup.preferences, setup.alerts, setup.files,
                                     setup.log, setup.browser, m_expander, m_setup.now});
    m_myDeskEditor = std::make_unique<MyDeskMessageEditorCntl>(
        MyDeskMessageEditorCntl::Collaborators{setup.dataFolder, setup.preferences, setup.alerts, setup.files,
                                               setup.log, setup.browser, m_expander, m_setup.now});
    // Both editor windows show the main bar's menus in their own menu bars.
    shareMenus(setup.mainMenuBar, &m_messageEditor->window());
    shareMenus(setup.mainMenuBar, &m_myDeskEditor->window());
    m_templateEdit = std::make_unique<MyMessageTemplateEdit>(setup.preferences, setup.alerts, m_expander);
    m_syomeiSettei = std::make_unique<TVLSyomeiSettei>(setup.preferences, setup.alerts, m_expander);
}

EditorWindows::~EditorWindows() = default;

void EditorWindows::openFile()
{
    // Only one outgoing message is edited at a time. Opening is refused while either editor shows
    // one.
    if (m_messageEditor->isVisible() || m_myDeskEditor->isMessageEditorVisible()) {
        m_setup.alerts.runAlert({uiText(u"EditMessageIsOpenedAlertTitle"),
                                 uiText(u"EditMessageIsOpenedAlertMessage"),
                                 {uiText(u"OK")}});
        return;
    }
    const std::optional<QString> path = m_setup.files.chooseFileToOpen(
        {uiText(u"OpenSoushinMessageTitle"), m_setup.dataFolder.postPath(), {}});
    if (!path)
        return;
    const std::optional<PlistDict> dict = OutgoingMessageFile::read(*path);
    // A file that cannot be read is dropped without an alert.
    if (!dict)
        return;
    // The file's contents, not its location, decide which editor opens it.
    if (OutgoingMessageFile::isMyDeskMessage(*dict))
        m_myDeskEditor->openMyDeskMessageEditorWindowWithDictionary(*dict, *path);
    else
        m_messageEditor->openMessageEditorContents(*dict, *path);
}

void EditorWindows::orderTemplateWindow()
{
    placeOverOnce(m_templateEdit.get(), m_setup.mainWindow, 60);
    m_templateEdit->orderTemplateWindow();
}

void EditorWindows::orderSyomeiSetteiWindow()
{
    placeOverOnce(m_syomeiSettei.get(), m_setup.mainWindow, 60);
    m_syomeiSettei->orderSyomeiSetteiWindow();
}

void EditorWindows::saveMessageEditorContents()
{
    // The board editor is checked first. When neither editor is the key window, nothing is saved.
    if (m_messageEditor->isKeyWindow())
        m_messageEditor->saveMessageEditorContents();
    else if (m_myDeskEditor->isMessageEditorKeyWindow())
        m_myDeskEditor->saveMessageEditorContents();
}

void EditorWindows::saveAsDraftMessageEditorContents()
{
    if (m_messageEditor->isKeyWindow())
        m_messageEditor->saveAsDraftMessageEditorContents();
    else if (m_myDeskEditor->isMessageEditorKeyWindow())
        m_myDeskEditor->saveAsDraftMessageEditorContents();
}

// Unlike EditorSaveFlow::mayClose, Save's own return value decides here. No edits means no
// question.
bool EditorWindows::mayQuit(bool edited, const std::function<bool()>& save,
                            const std::function<void()>& discard)
{
    if (!edited)
        return true;
    switch (editorAlerts::askToSaveChanges(m_setup.alerts)) {
    case AlertAnswer::Default:
        return save();
    case AlertAnswer::Alternate:
        discard();
        return true;
    case AlertAnswer::Other:
        break;
    }
    return false;
}

bool EditorWindows::hasUnsavedChanges() const
{
    return m_messageEditor->isEdited() || m_myDeskEditor->isEdited();
}

bool EditorWindows::applicationShouldTerminate()
{
    MessageEditor& board = *m_messageEditor;
    MyDeskMessageEditorCntl& desk = *m_myDeskEditor;
    // && stops at the first editor whose question is cancelled, so the second editor is then not
    // asked. The lambdas capture locals by reference, which is fine because mayQuit calls them
    // before returning.
    return mayQuit(
               board.isEdited(), [&] { return board.saveMessageEditorContents(); },
               [&] { board.discardChanges(); }) &&
           mayQuit(
               desk.isEdited(), [&] { return desk.saveMessageEditorContents(); },
               [&] { desk.discardChanges(); });
}

void EditorWindows::offerRestore(const QString& path, const RestoreAction& restoreAction,
                                 const std::function<void()>& discard)
{
    const std::optional<PlistDict> kept = EditorAutosave::pending(path);
    if (!kept)
        return;
    // restoreAction turns the kept dictionary into a restore closure, or an empty function when it
    // is not that editor's snapshot.
    const std::function<void()> restore = restoreAction(*kept);
    if (!restore) {
        // An unrecognised autosave is logged and left on disk, and no question is asked.
        m_setup.log.log(QStringLiteral("Not an editor's autosave, left in place: ") + path);
        return;
    }
    const AlertAnswer answer = m_setup.alerts.runAlert(
        {uiText(u"EditorRestoreAlertTitle"),
         uiText(u"EditorRestoreAlertMessage"),
         {uiText(u"EditorRestoreAlertRestore"), uiText(u"EditorRestoreAlertDiscard")}});
    // Any answer other than Restore discards the autosave.
    if (answer == AlertAnswer::Default)
        restore();
    else
        discard();
}

void EditorWindows::offerRestore()
{
    // The board editor is offered first, then the desk editor, each with its own question.
    offerRestore(
        m_messageEditor->autosave().path(),
        [this](const PlistDict& kept) -> std::function<void()> {
            const std::optional<BoardEditorSnapshot> snapshot = BoardEditorSnapshot::fromDictionary(kept);
            if (!snapshot)
                return {};
            // The snapshot is captured by value, so the closure stays valid after this lambda
            // returns.
            return [this, snapshot] { m_messageEditor->restore(*snapshot); };
        },
        [this] { m_messageEditor->autosave().discard(); });
    offerRestore(
        m_myDeskEditor->autosave().path(),
        [this](const PlistDict& kept) -> std::function<void()> {
            const std::optional<MyDeskEditorSnapshot> snapshot = MyDeskEditorSnapshot::fromDictionary(kept);
            if (!snapshot)
                return {};
            return [this, snapshot] { m_myDeskEditor->restore(*snapshot); };
        },
        [this] { m_myDeskEditor->autosave().discard(); });
}

void EditorWindows::fillMenuContext(MenuContext& context) const
{
    // Only these four fields are set; the rest of the context keeps what the caller put there.
    context.messageEditorIsKey = m_messageEditor->isKeyWindow();
    context.myDeskEditorIsKey = m_myDeskEditor->isMessageEditorKeyWindow();
    context.messageEditorVisible = m_messageEditor->isVisible();
    context.editorContentsHasFocus = m_messageEditor->contentsHasFocus();
}

QFont EditorWindows::messageEditorFont() const
{
    return m_messageEditor->contentsFont();
}

} // namespace tavrel
