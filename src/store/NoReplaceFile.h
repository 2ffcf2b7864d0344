#pragma once

// Creating and renaming files without ever replacing one that is there: the name is taken
// only when nothing stands under it, decided by the kernel in the same step that takes it
// (renameat2 with RENAME_NOREPLACE, or link() where a file system lacks that flag), so a file
// that appears meanwhile under the name is left alone.

#include <QByteArrayView>
#include <QString>

namespace tavrel {

class NoReplaceFile
{
public:
    enum class Result
    {
        Done,
        // Something already stands under the new name; nothing changed.
        Exists,
        // Any other failure; nothing changed, the reason is in the message.
        Failed,
    };

    // Moves `from` to `to` within one file system.
    static Result rename(const QString& from, const QString& to, QString* error = nullptr);
    // Writes `bytes` as the new file `path`: whole and synced under a temporary dot-name
    // first, then given its name only when the name is free.
    static Result write(const QString& path, QByteArrayView bytes, QString* error = nullptr);
};

} // namespace tavrel
