/*
 * Empties a Post or SentMessages folder into the trash. It lists every entry once, only reports an
 * empty folder, and otherwise asks with the entry count. It then moves each listed entry on its
 * own, logs each failure, and reports the failed count in one alert at the end.
 */
#include "app/maintenance/FolderEmptying.h"

#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "platform/Trash.h"
#include "uitexts/UiTexts.h"

#include <QDir>

namespace tavrel {

FolderEmptying::FolderEmptying(AlertPanel& alerts, Trash& trash, SystemLog& log)
    : m_alerts(alerts)
    , m_trash(trash)
    , m_log(log)
{}

QStringList FolderEmptying::entries(const QString& folderPath)
{
    return QDir(folderPath)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

int FolderEmptying::emptyFolder(Folder folder, const QString& folderPath)
{
    const bool post = folder == Folder::Post;
    const QString title = uiText(post ? u"SakujoPostFolderAlertTitle" : u"SakujoSentMessageFolderAlertTitle");
    const QStringList names = entries(folderPath);
    if (names.isEmpty()) {
        m_alerts.runAlert({title, uiText(u"SakujoFolderEmptyAlertMessage"), {uiText(u"OK")}});
        return 0;
    }
    const QString question =
        uiText(post ? u"SakujoPostFolderAlertMessage" : u"SakujoSentMessageFolderAlertMessage")
            .replace(QStringLiteral("%1"), QString::number(names.size()));
    const AlertAnswer answer = m_alerts.runAlert(
        {title, question, {uiText(u"SakujoFolderMoveToTrashButton"), uiText(u"SakujoFolderCancelButton")}});
    // Any answer other than AlertAnswer::Default leaves the folder as it is and returns 0.
    if (answer != AlertAnswer::Default)
        return 0;

    const QDir dir(folderPath);
    int moved = 0;
    int failed = 0;
    // Only names listed before the question are moved, and one failure does not stop the others.
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (m_trash.moveToTrash(path)) {
            ++moved;
        } else {
            ++failed;
            m_log.log(u"Could not move to the trash : " + path);
        }
    }
    if (failed > 0) {
        m_alerts.runAlert({title,
                           uiText(u"SakujoFolderNotMovedAlertMessage")
                               .replace(QStringLiteral("%1"), QString::number(failed)),
                           {uiText(u"OK")}});
    }
    return moved;
}

} // namespace tavrel
