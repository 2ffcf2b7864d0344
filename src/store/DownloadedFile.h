#pragma once

// A page the HTTP client saved under a temporary name, put in place of the file it replaces:
// synced, then renamed over the target in one step, so the old file stays whole until the
// new one is complete; the folder is synced last so that the rename survives a crash. On
// failure before the rename the temporary file is removed and the old one kept; a failed sync
// of the folder leaves the new file in place while reporting the failure.

#include <QString>

namespace tavrel {

class DownloadedFile
{
public:
    // The temporary name a download of `name` is saved under: "." + name + ".download".
    static QString temporaryName(const QString& name);
    // Moves `folder`/temporaryName(name) over `folder`/name; false with the system's reason
    // in `error` when it could not.
    static bool commit(const QString& folder, const QString& name, QString* error = nullptr);
    // Removes a download's temporary file (after a failed or stopped download).
    static void discard(const QString& folder, const QString& name);
};

} // namespace tavrel
