#pragma once

// Saving from either message editor: queuing the message in Post, saving it as a draft where
// the user chooses, and the question before unsaved changes are lost. A long body is warned
// about first; a file that could not be written is reported to the user and the log. The
// editor supplies its state, what is written, and how its edited mark is set.

#include "app/compose/MessageEditorState.h"

#include <QString>

#include <functional>

namespace tavrel {

class AlertPanel;
class DataFolder;
class FilePanel;
class SystemLog;

class EditorSaveFlow
{
public:
    struct Collaborators
    {
        const DataFolder& dataFolder;
        AlertPanel& alerts;
        FilePanel& files;
        SystemLog& log;
    };

    // `setEdited` sets the editor's edited mark (and what follows it, such as the autosave).
    EditorSaveFlow(const Collaborators& collaborators, MessageEditorState& state,
                   std::function<void(bool)> setEdited);

    // Queues the message in Post. `body`: the text as typed, for the size warning;
    // `dictionary` is built after that warning. False when there is no target or the file
    // was not written (the user was told).
    bool save(const QString& body, const MessageEditorState::Dictionary& dictionary);
    // Saves a draft where the user chooses, in Drafts under `suggestedName()` by default. False
    // when there is no target, the user cancelled, or the file was not written.
    bool saveAsDraft(const QString& body, const std::function<QString()>& suggestedName,
                     const MessageEditorState::Dictionary& dictionary);
    // The question before unsaved changes are lost: Save runs `save` and lets the window close
    // when nothing is left unsaved; Don't Save drops the changes. True when it may close.
    bool mayClose(const std::function<bool()>& save);

private:
    bool finish(bool written, const QString& error);

    Collaborators m_c;
    MessageEditorState& m_state;
    std::function<void(bool)> m_setEdited;
};

} // namespace tavrel
