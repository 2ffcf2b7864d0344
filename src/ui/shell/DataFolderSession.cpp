/*
 * Owns the open data folder and its lock. openAtStart asks the chooser for a path, locks it,
 * records it in the preferences and creates the folder object. take uses the same locking, then
 * assigns into the existing DataFolder so every reference held elsewhere sees the new path. The
 * lock is always taken before anything else changes, so a refused folder leaves the old folder and
 * lock as they were.
 */
#include "ui/shell/DataFolderSession.h"

#include "app/shell/DataFolderChooser.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/DataFolderLock.h"
#include "store/Preferences.h"
#include "store/StaleTemporaries.h"
#include "uitexts/UiTexts.h"

#include <QDir>

namespace tavrel {

DataFolderSession::DataFolderSession(const Setup& setup)
    : m_with(setup)
{}

DataFolderSession::~DataFolderSession() = default;

bool DataFolderSession::openAtStart()
{
    DataFolderChooser chooser(m_with.alerts, m_with.folders);
    // With no stored path the chooser gets an empty string and has to find or ask for a folder
    // itself.
    const std::optional<QString> path =
        chooser.ensureAtStartup(m_with.preferences.get(Pref::TVLFolderPath).value_or(QString()));
    if (!path || !lock(*path))
        return false;
    // The preference is written only when the chosen path differs from the stored one.
    if (m_with.preferences.get(Pref::TVLFolderPath) != *path)
        m_with.preferences.set(Pref::TVLFolderPath, *path);
    m_folder.emplace(*path);
    return true;
}

bool DataFolderSession::take(const QString& path, const std::function<void()>& beforeChange)
{
    // take works only after openAtStart has succeeded, and beforeChange runs only once the new
    // folder is locked.
    if (!m_folder || !DataFolder::isValid(path) || !lock(path))
        return false;
    beforeChange();
    *m_folder = DataFolder(path);
    m_folder->repairOptionalFolders();
    m_with.preferences.set(Pref::TVLFolderPath, path);
    return true;
}

bool DataFolderSession::lock(const QString& path)
{
    if (m_lock && m_lock->isLocked() && m_lock->dataFolderPath() == QDir::cleanPath(path))
        return true;
    auto lock = std::make_unique<DataFolderLock>(path);
    QString problem;
    if (!lock->tryLock(&problem)) {
        if (lock->isHeldElsewhere()) {
            m_with.alerts.runAlert({uiText(u"DataFolderInUseAlertTitle"),
                                    uiText(u"DataFolderInUseAlertMessage").arg(path, lock->holderText()) +
                                        u"\n\n" + lock->removalAdvice(),
                                    {uiText(u"OK")}});
            return false;
        }
        // No lock file can be made there (a read-only folder, say): no other program can
        // take the lock either, so the folder opens without it.
        m_with.log.log(problem);
    } else {
        // What writes killed with an earlier holder left; nobody else writes the folder now.
        for (const QString& failure : StaleTemporaries::removeFrom(DataFolder(path)).failures)
            m_with.log.log(failure);
    }
    m_lock = std::move(lock);
    return true;
}

} // namespace tavrel
