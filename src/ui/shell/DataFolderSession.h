#pragma once

// The open data folder: chosen (or confirmed) at the start, locked while it is open so that
// no other program writes it meanwhile, and replaced in place when another one is taken.

#include "store/DataFolder.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrel {

class AlertPanel;
class DataFolderLock;
class FolderPanel;
class Preferences;
class SystemLog;

class DataFolderSession
{
public:
    struct Setup
    {
        AlertPanel& alerts;
        FolderPanel& folders;
        SystemLog& log;
        Preferences& preferences;
    };

    explicit DataFolderSession(const Setup& setup);
    ~DataFolderSession();

    // None until the start has opened one.
    const std::optional<DataFolder>& folder() const { return m_folder; }

    // At the start: the data folder of the preferences, or one the user picks, locked and kept
    // in the preferences; false when none was chosen or another program holds it.
    bool openAtStart();
    // Takes over the valid data folder at `path`: locks it, runs `beforeChange`, then changes
    // the open folder in place (those holding it see the new one) and stores it. False
    // (nothing changes) when none is open, the folder is not valid or another program holds it.
    bool take(const QString& path, const std::function<void()>& beforeChange);

private:
    // Takes the lock of the data folder at `path` in place of the one held; false (after an
    // alert naming the holder) when another program holds it.
    bool lock(const QString& path);

    Setup m_with;
    std::optional<DataFolder> m_folder;
    std::unique_ptr<DataFolderLock> m_lock;
};

} // namespace tavrel
