#pragma once

// Holds the lock of the open data folder, so that no other program writes it meanwhile, and
// moves it over when another data folder is taken.

#include <QString>

#include <memory>

namespace tavrel {

class AlertPanel;
class DataFolderLock;
class SystemLog;

class DataFolderLockKeeper
{
public:
    DataFolderLockKeeper(AlertPanel& alerts, SystemLog& log);
    ~DataFolderLockKeeper();

    // Takes the lock of the data folder at `path` in place of the one held; false (after an
    // alert naming the holder) when another program holds it.
    bool lock(const QString& path);

private:
    AlertPanel& m_alerts;
    SystemLog& m_log;
    std::unique_ptr<DataFolderLock> m_lock;
};

} // namespace tavrel
