#pragma once

// The temporary files that writes of the data folder leave behind when they are killed: an
// atomic write's ".<name>.XXXXXX" (AtomicFile, and NoReplaceFile through it) and a download's
// ".<name>.download" (DownloadedFile). Every listing ignores them, so nothing else would
// ever remove them.
//
// Only the holder of the data folder's lock clears them, right after taking the lock: no
// other program of ours writes the folder then. A file changed in the last few minutes is
// still left, since a child of a holder that was killed (a download, the log cutter) may
// still be writing it.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrel {

class DataFolder;

class StaleTemporaries
{
public:
    static constexpr int defaultMinimumAgeSeconds = 300;

    struct Result
    {
        int removed = 0;
        // For each file that could not be removed, a line naming it and the system's reason.
        QStringList failures;
    };

    // True for a name one of those writes gives its temporary file.
    static bool isTemporaryName(QStringView fileName);

    // Removes the temporary files not changed for `minimumAgeSeconds` from the data folder
    // and each of its own sub-folders (not deeper: no write goes there).
    static Result removeFrom(const DataFolder& folder, int minimumAgeSeconds = defaultMinimumAgeSeconds);
    // The same for one folder.
    static Result removeFromFolder(const QString& folder, int minimumAgeSeconds = defaultMinimumAgeSeconds);
};

} // namespace tavrel
