/*
 * Owns the message editor, MyMessageTemplateEdit and TVLSyomeiSettei, which share one expander
 * built from preferences, and answers the application's requests to them. Those requests are
 * opening a saved outgoing message, asking about unsaved edits before quitting, offering to
 * restore an autosave, and filling the editor's part of the menu context. The editor window also
 * gets the main menu bar's menus.
 */
#include "ui/EditorWindows.h"

#include "app/EditorAutosave.h"
#include "platform/AlertPanel.h"
#include "platform/FilePanel.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "store/OutgoingMessageFile.h"
#include "store/UiTexts.h"
#include "ui/MenuValidation.h"
#include "ui/MessageEditor.h"
#include "ui/MessageEditorWindow.h"
#include "ui/MyMessageTemplateEdit.h"
#include "ui/TVLSyomeiSettei.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace tavrel {

namespace {

// The menus of `main` in `window`'s own menu bar as well.
void shareMenus(QMenuBar* main, QMainWindow* window)
{
    // With no main menu bar, nothing is shared.
    if (!main)
        return;
    for (QAction* item : main->actions()) {
        // Only actions that carry a menu are added; the same QMenu objects are added, so both bars
        // show one shared set of menus.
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
    // A Setup without a clock gets the current local time. It is stored in m_setup before the
    // editor is built, so the editor receives the filled-in clock.
    if (!m_setup.now)
        m_setup.now = [] { return QDateTime::currentDateTime(); };
    m_messageEditor = std::make_unique<MessageEditor>(
        MessageEditor::Collaborators{setup.dataFolder, setup.preferences, setup.alerts, setup.files,
                                     setup.log, setup.browser, m_expander, m_setup.now});
    shareMenus(setup.mainMenuBar, &m_messageEditor->window());
    m_templateEdit = std::make_unique<MyMessageTemplateEdit>(setup.preferences, setup.alerts, m_expander);
    m_syomeiSettei = std::make_unique<TVLSyomeiSettei>(setup.preferences, setup.alerts, m_expander);
}

EditorWindows::~EditorWindows() = default;

void EditorWindows::openFile()
{
    // Only one message can be open for editing: while the editor is visible, opening another is
    // refused with an alert.
    if (m_messageEditor->isVisible()) {
        m_setup.alerts.runAlert({uiText(u"EditMessageIsOpenedAlertTitle"),
                                 uiText(u"EditMessageIsOpenedAlertMessage"),
                                 {uiText(u"OK")}});
        return;
    }
    const std::optional<QString> path = m_setup.files.chooseFileToOpen(
        {uiText(u"OpenSoushinMessageTitle"), m_setup.dataFolder.postPath(), {}});
    // A cancelled file choice, or a file OutgoingMessageFile cannot read, ends quietly.
    if (!path)
        return;
    const std::optional<PlistDict> dict = OutgoingMessageFile::read(*path);
    if (!dict)
        return;
    m_messageEditor->openMessageEditorContents(*dict, *path);
}

bool EditorWindows::applicationShouldTerminate()
{
    MessageEditor& editor = *m_messageEditor;
    // An editor with no edits lets the quit go on without asking.
    if (!editor.isEdited())
        return true;
    const AlertAnswer answer =
        m_setup.alerts.runAlert({uiText(u"EditMessageSaveAlertTitle"),
                                 uiText(u"EditMessageSaveAlertMessage"),
                                 {uiText(u"EditMessageSaveAlertSave"), uiText(u"EditMessageSaveAlertNoSave"),
                                  uiText(u"EditMessageSaveAlertCancel")}});
    // Default saves, and allows the quit only if the save left nothing edited, so an edit still
    // present after the save keeps the application open. Alternate discards the changes. Other
    // cancels the quit.
    switch (answer) {
    case AlertAnswer::Default:
        editor.saveMessageEditorContents();
        return !editor.isEdited();
    case AlertAnswer::Alternate:
        editor.discardChanges();
        return true;
    case AlertAnswer::Other:
        break;
    }
    return false;
}

void EditorWindows::offerRestore()
{
    const QString path = m_messageEditor->autosave().path();
    const std::optional<PlistDict> kept = EditorAutosave::pending(path);
    // With no pending autosave there is nothing to offer.
    if (!kept)
        return;
    const std::optional<BoardEditorSnapshot> snapshot = BoardEditorSnapshot::fromDictionary(*kept);
    // An autosave that is not an editor snapshot is logged and left on disk. A valid one is either
    // restored or discarded through the autosave.
    if (!snapshot) {
        m_setup.log.log(QStringLiteral("Not a message editor's autosave, left in place: ") + path);
        return;
    }
    const AlertAnswer answer = m_setup.alerts.runAlert(
        {uiText(u"EditorRestoreAlertTitle"),
         uiText(u"EditorRestoreAlertMessage"),
         {uiText(u"EditorRestoreAlertRestore"), uiText(u"EditorRestoreAlertDiscard")}});
    if (answer == AlertAnswer::Default)
        m_messageEditor->restore(*snapshot);
    else
        m_messageEditor->autosave().discard();
}

void EditorWindows::fillMenuContext(MenuContext& context) const
{
    // Only the editor's three fields are filled; the rest of the context stays as the caller set
    // it.
    context.messageEditorIsKey = m_messageEditor->isKeyWindow();
    context.messageEditorVisible = m_messageEditor->isVisible();
    context.editorContentsHasFocus = m_messageEditor->contentsHasFocus();
}

QFont EditorWindows::messageEditorFont() const
{
    return m_messageEditor->contentsFont();
}

} // namespace tavrel
