#pragma once

// Replacing a file whole and atomically, for every writer of the data folder.
//
// The bytes go to a temporary file in the same folder whose name starts with "." (so that no
// folder listing takes it for data): ".<name>.XXXXXX" (see DurableFile). Every byte is written
// (short writes and interruptions are resumed), the file is synced and closed with each result
// checked, and only then renamed over the target; the folder is synced last. The temporary
// file takes the permissions of the file it replaces (a new file gets 0666 less the umask). A
// symbolic link is followed: the file it points to is replaced.
//
// On any failure before the rename the temporary file is removed and the old file is left
// byte for byte; the message names the path and the system's reason ("No space left on
// device"). Only a failed sync of the folder after the rename leaves the new file in place
// while reporting the failure (the file may then not survive a crash).

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>

namespace tavrel {

class AtomicFile
{
public:
    // The calls a write makes, in order, for tests that make one of them fail.
    enum class Step
    {
        Create,
        Write,
        Sync,
        Close,
        Rename,
        SyncFolder,
    };
    // Called before every such call (once per write() call for Step::Write); a non-zero
    // answer is taken as the errno of that call failing.
    using FaultHook = std::function<int(Step)>;

    // Writes the pieces one after the other as the whole new file. False with a message in
    // `error` when it could not be written.
    static bool write(const QString& path, std::initializer_list<QByteArrayView> pieces,
                      QString* error = nullptr);
    static bool write(const QString& path, QByteArrayView bytes, QString* error = nullptr);
    // The same steps short of the rename: writes `bytes` whole, synced and closed as a new
    // temporary file beside `path` and leaves it there under the path put in `temporary`, for
    // the caller to rename. False with a message in `error` (naming `path`) when it could not.
    static bool writeTemporary(const QString& path, QByteArrayView bytes, QString* temporary,
                               QString* error = nullptr);

    // True for a name this class gives its temporary files (".<name>.XXXXXX"). Those left by
    // a write that was killed go through StaleTemporaries.
    static bool isTemporaryName(QStringView fileName);

    // Tests only: installs a hook (an empty one removes it). Not for concurrent writers.
    static void setFaultHook(FaultHook hook);
};

} // namespace tavrel
