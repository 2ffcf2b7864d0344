#pragma once

// The steps every durable write of the data folder shares: a new temporary file under a random
// dot-name beside its target (a name no folder listing takes for data), a sync of a file's
// bytes, and a sync of a folder after a rename so that the rename itself survives a crash.
// Paths are in the file system's encoding (QFile::encodeName). Each step answers 0 or the errno
// of the call that failed; failure() turns that into a message with the system's reason.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <sys/types.h>

namespace tavrel {

class DurableFile
{
public:
    // The folder part of a path: "." for a bare name, "/" for a name at the root.
    static QByteArray folderOf(const QByteArray& path);

    // Creates a new file ".<name>.XXXXXX" in the folder of `target` (XXXXXX random letters and
    // digits, the name cut at a character's start to fit a folder entry), open for writing,
    // with `mode` less the umask. On success `fd` and `path` are set.
    static int createTemporary(const QByteArray& target, mode_t mode, int* fd, QByteArray* path);
    // True for a name createTemporary() gives.
    static bool isTemporaryName(QStringView fileName);

    // Syncs an open file's bytes to the disk.
    static int syncFile(int fd);
    // Syncs a folder's entries, after a rename into it. A file system that cannot sync a folder
    // at all counts as success: the rename stands there as it is.
    static int syncFolder(const QByteArray& folder);

    // "<path>: <the system's reason for code>".
    static QString failure(const QString& path, int code);
};

} // namespace tavrel
