/*
 * Keeps at most one data folder lock and swaps it when another folder is locked. The new lock is
 * tried before the held one is let go; the old lock is dropped only when m_lock is replaced. A
 * refused folder therefore leaves the current lock in place.
 */
#include "ui/shell/DataFolderLockKeeper.h"

#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/DataFolderLock.h"
#include "uitexts/UiTexts.h"

#include <QDir>

#include <optional>

namespace tavrel {

DataFolderLockKeeper::DataFolderLockKeeper(AlertPanel& alerts, SystemLog& log)
    : m_alerts(alerts)
    , m_log(log)
{
}

DataFolderLockKeeper::~DataFolderLockKeeper() = default;

bool DataFolderLockKeeper::lock(const QString& path)
{
    // The path is cleaned before comparing, so "a/b/" and "a/b" both match a held lock, and
    // locking the same folder again returns true without touching it.
    if (m_lock && m_lock->isLocked() && m_lock->dataFolderPath() == QDir::cleanPath(path))
        return true;
    auto lock = std::make_unique<DataFolderLock>(path);
    QString problem;
    if (!lock->tryLock(&problem)) {
        if (lock->isHeldElsewhere()) {
            const std::optional<DataFolderLock::Holder> holder = lock->holder();
            // The alert names the holder's program, process ID and host when the lock file tells
            // them, else a generic text.
            const QString who =
                holder ? uiText(u"DataFolderLockHolder")
                             .arg(holder->appName, QString::number(holder->pid), holder->hostName)
                       : uiText(u"DataFolderLockUnknownHolder");
            m_alerts.runAlert({uiText(u"DataFolderInUseAlertTitle"),
                               uiText(u"DataFolderInUseAlertMessage").arg(path, who),
                               {uiText(u"OK")}});
            return false;
        }
        // No lock file can be made there (a read-only folder, say): no other program can
        // take the lock either, so the folder opens without it.
        m_log.log(problem);
    }
    // This is also reached when no lock file could be made. m_lock then holds an unlocked object,
    // so the check at the top fails next time and the lock is tried again.
    m_lock = std::move(lock);
    return true;
}

} // namespace tavrel
