/*
 * Asks the user what to do with a board log file that cannot be read, and carries out the choice
 * through Trash and BackupLogFile. Every failed step is written to the log. The restore button is
 * added only when BackupLogFile finds a newest backup for the path.
 */
#include "app/browse/DamagedBoardFile.h"

#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "platform/Trash.h"
#include "store/BackupLogFile.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

namespace tavrel {

DamagedBoardFile::DamagedBoardFile(AlertPanel& alerts, Trash& trash, SystemLog& log)
    : m_alerts(alerts)
    , m_trash(trash)
    , m_log(log)
{}

DamagedBoardFile::Choice DamagedBoardFile::offer(const QString& path, const QString& reason)
{
    if (!reason.isEmpty())
        m_log.log(u"Damaged board log file : " + reason);
    const bool hasBackup = !BackupLogFile::newestBackup(path).isEmpty();
    AlertRequest request;
    request.title = uiText(u"FileInWarehouseDamageErrorTitle");
    request.message = uiText(u"FileInWarehouseDamageErrorMessage") + u'(' + QFileInfo(path).fileName() + u')';
    request.buttons = {uiText(u"OK"), uiText(u"FileInWarehouseDamageErrorDeleteFileButton")};
    if (hasBackup)
        request.buttons.append(uiText(u"FileInWarehouseDamageErrorRestoreBackupButton"));

    const AlertAnswer answer = m_alerts.runAlert(request);
    // An Other answer when no third button was offered is taken like the default, so the file is
    // kept.
    if (answer == AlertAnswer::Default || (answer == AlertAnswer::Other && !hasBackup))
        return Choice::Kept;
    // Both the delete and the restore choices first move the damaged file to the trash. If that
    // fails, nothing has changed, so the result is Kept.
    if (!m_trash.moveToTrash(path)) {
        m_log.log(u"Could not move to the trash : " + path);
        return Choice::Kept;
    }
    if (answer == AlertAnswer::Alternate)
        return Choice::Trashed;
    QString error;
    if (!BackupLogFile::restoreNewestBackup(path, &error)) {
        m_log.log(u"Could not restore the backup : " + error);
        // The damaged file is already in the trash at this point, so a failed restore still
        // reports Trashed.
        return Choice::Trashed;
    }
    return Choice::Restored;
}

} // namespace tavrel
