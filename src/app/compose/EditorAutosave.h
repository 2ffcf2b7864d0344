#pragma once

// Crash safety for a message being written: while an editor has unsaved changes, what it
// holds is written to an autosave file (a dot-name in Drafts, so no listing takes it for a
// draft) at most once per interval, atomically. The next start finds the file after a crash
// or a kill and offers to restore it. Saving, saving as a draft or discarding the changes
// removes it.

#include "app/compose/MessageEditorOpening.h"
#include "app/compose/MyDeskEditorOpening.h"
#include "store/PlistDict.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace tavrel {

class SystemLog;

// The board message editor's content as kept in its autosave file.
struct BoardEditorSnapshot
{
    BoardEditorContents contents;
    bool targetWritten = false;

    PlistDict toDictionary() const;
    // Nothing when the dictionary is not a board editor's snapshot.
    static std::optional<BoardEditorSnapshot> fromDictionary(const PlistDict& dict);
};

// The MyDesk message editor's content as kept in its autosave file.
struct MyDeskEditorSnapshot
{
    MyDeskEditorContents contents;
    bool targetWritten = false;

    PlistDict toDictionary() const;
    static std::optional<MyDeskEditorSnapshot> fromDictionary(const PlistDict& dict);
};

class EditorAutosave : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultIntervalMs = 3000;

    // `snapshot` gives what to keep when the interval has passed.
    EditorAutosave(SystemLog& log, std::function<PlistDict()> snapshot, QObject* parent = nullptr);

    // The autosave files of the two editors inside a Drafts folder.
    static QString messageEditorPath(const QString& draftsFolder);
    static QString myDeskEditorPath(const QString& draftsFolder);
    // The dictionary kept at `path`; nothing when there is none (or it cannot be read).
    static std::optional<PlistDict> pending(const QString& path);

    void setPath(const QString& path) { m_path = path; }
    const QString& path() const { return m_path; }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

    // Something changed: the snapshot is written when the interval has passed (the first
    // change after a write starts the wait, later ones do not extend it).
    void changed();
    // Writes the snapshot now; false when that failed (logged).
    bool writeNow();
    // The changes were saved or thrown away: no write is pending and the file is removed.
    void discard();
    bool isPending() const { return m_timer.isActive(); }

private:
    SystemLog& m_log;
    std::function<PlistDict()> m_snapshot;
    QString m_path;
    QTimer m_timer;
};

} // namespace tavrel
