#pragma once

// The two folder-emptying commands (`sakujoPostFolderContents:`,
// `sakujoSentMessageFolderContents:`): every entry of the `Post` or `SentMessages` folder,
// dot-names included, goes to the desktop's trash, where the user can still get it back. The
// user is asked first, with the number of messages; an empty folder is only reported. Entries
// that cannot be moved stay, and the user is told how many.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrel {

class AlertPanel;
class SystemLog;
class Trash;

class FolderEmptying
{
public:
    FolderEmptying(AlertPanel& alerts, Trash& trash, SystemLog& log);

    enum class Folder
    {
        Post,
        SentMessages,
    };

    // Empties `folderPath` after asking; the number of entries moved to the trash (0 when the
    // user declined or the folder was empty).
    int emptyFolder(Folder folder, const QString& folderPath);

    // Every entry of the folder, dot-names included, by name.
    static QStringList entries(const QString& folderPath);

private:
    AlertPanel& m_alerts;
    Trash& m_trash;
    SystemLog& m_log;
};

} // namespace tavrel
