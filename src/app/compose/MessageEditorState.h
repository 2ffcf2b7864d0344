#pragma once

// The state of one outgoing message being edited: where Save writes (the target), the file
// the editor was filled from (the source), and whether there are unsaved changes. Saving is
// ordered so that nothing is lost: the new file is written first, and only then is the file
// it replaces removed; a failed write keeps every file and the edited flag.
//
// A target that already holds a file this editor did not write (another message queued in the
// same second under the same name, or a posted one of that name in SentMessages, which could
// then never be moved there) is never overwritten: the message gets the same name with "-2",
// "-3", ... appended, which keeps the forum ID in front of the first dot.

#include "store/OutgoingMessagePaths.h"
#include "store/PlistDict.h"

#include <QString>

#include <functional>

namespace tavrel {

class MessageEditorState
{
public:
    // `sentMessagesFolder`: where posted files go, checked for names already used.
    explicit MessageEditorState(QString sentMessagesFolder = QString());

    void setSentMessagesFolder(const QString& folder) { m_sentMessagesFolder = folder; }

    // Starts editing with these paths and no changes; the target counts as this editor's own
    // when it is the source.
    void open(const OutgoingMessagePaths& paths);
    // Restores a state kept by an autosave.
    void restore(const OutgoingMessagePaths& paths, bool targetWritten, bool edited);
    // Forgets both paths (the window closed).
    void close();

    const OutgoingMessagePaths& paths() const { return m_paths; }
    bool isEdited() const { return m_edited; }
    void setEdited(bool edited) { m_edited = edited; }
    // The target holds what this editor wrote there (or is the file it was opened from).
    bool targetIsOwn() const;
    bool targetWritten() const { return m_targetWritten; }

    // Builds the file's dictionary for the target it is written to.
    using Dictionary = std::function<PlistDict(const QString& target)>;

    // Writes the message to the target (a distinct name when the target holds another file);
    // then removes the source when it is another file, and clears the edited flag. False
    // with the reason in `error` when writing failed.
    bool save(const Dictionary& dictionary, QString* error = nullptr);
    // Writes the message to `chosenPath` with "savedPostFilePath" = the target; then, when
    // the target is another file and this editor's own, removes it (a queued copy leaves the
    // queue), and clears the edited flag. The paths stay.
    bool saveAsDraft(const QString& chosenPath, const Dictionary& dictionary, QString* error = nullptr);

private:
    bool isTaken(const QString& path) const;
    QString distinctTarget() const;

    QString m_sentMessagesFolder;
    OutgoingMessagePaths m_paths;
    bool m_edited = false;
    bool m_targetWritten = false;
};

} // namespace tavrel
