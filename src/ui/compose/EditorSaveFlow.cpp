/*
 * Both save paths follow the same steps. Without a target they stop quietly; otherwise they warn
 * about a long body, write through MessageEditorState, and end in finish(). finish() either
 * reports the failure or clears the edited mark. mayClose asks only when there are edits.
 */
#include "ui/compose/EditorSaveFlow.h"

#include "platform/FilePanel.h"
#include "store/DataFolder.h"
#include "ui/compose/EditorAlerts.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

EditorSaveFlow::EditorSaveFlow(const Collaborators& collaborators, MessageEditorState& state,
                               std::function<void(bool)> setEdited)
    : m_c(collaborators)
    , m_state(state)
    , m_setEdited(std::move(setEdited))
{}

bool EditorSaveFlow::save(const QString& body, const MessageEditorState::Dictionary& dictionary)
{
    // An empty target means nowhere to queue the message, so it returns false without any alert.
    if (m_state.paths().target.isEmpty())
        return false;
    editorAlerts::warnIfTooLong(m_c.alerts, body);
    QString error;
    return finish(m_state.save(dictionary, &error), error);
}

bool EditorSaveFlow::saveAsDraft(const QString& body, const std::function<QString()>& suggestedName,
                                 const MessageEditorState::Dictionary& dictionary)
{
    if (m_state.paths().target.isEmpty())
        return false;
    editorAlerts::warnIfTooLong(m_c.alerts, body);
    const std::optional<QString> chosen = m_c.files.chooseFileToSave(
        {uiText(u"SaveAsDraftSoushinMessageTitle"), m_c.dataFolder.draftsPath(), suggestedName()});
    // nullopt means the user cancelled the file panel. Nothing is written and the edited mark
    // stays.
    if (!chosen)
        return false;
    QString error;
    return finish(m_state.saveAsDraft(*chosen, dictionary, &error), error);
}

bool EditorSaveFlow::mayClose(const std::function<bool()>& save)
{
    if (!m_state.isEdited())
        return true;
    switch (editorAlerts::askToSaveChanges(m_c.alerts)) {
    case AlertAnswer::Default:
        save();
        // The result of save() is ignored; what counts is whether it cleared the edited mark. A
        // failed save leaves the mark set, so the window stays open.
        return !m_state.isEdited();
    case AlertAnswer::Alternate:
        // Goes through the callback so whatever follows the mark, such as the autosave, sees the
        // drop.
        m_setEdited(false);
        return true;
    case AlertAnswer::Other:
        break;
    }
    return false;
}

// On failure the edited mark is left untouched, so the changes still count as unsaved.
bool EditorSaveFlow::finish(bool written, const QString& error)
{
    if (!written) {
        editorAlerts::reportSaveFailure(m_c.alerts, m_c.log, error);
        return false;
    }
    m_setEdited(false);
    return true;
}

} // namespace tavrel
