#pragma once

// The forum list window's logic (`TVLGetForumList`): the forums read from the saved forum
// list page (`forumListArray`) with their ticks, the forum list download, the board info
// download of the ticked forums' board-list pages into cm_freeboardList, and clearing both.
//
// Each download holds the transfer gate while its client runs, so it never runs beside a
// patrol or another download. Pages are saved under a temporary name and renamed over the
// list file only on success: a failed or stopped download keeps the previous file. A stop
// ends the whole download quietly (no alert, no further URL or forum).

#include "app/lists/ForumListEntry.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace tavrel {

class AlertPanel;
class DataFolder;
class Preferences;
class ServiceConfiguration;
class SystemLog;
class Transfer;
class TransferFactory;
class TransferGate;

class ForumListDownload : public QObject
{
    Q_OBJECT

public:
    struct Collaborators
    {
        const DataFolder& dataFolder;
        const Preferences& preferences;
        const ServiceConfiguration& configuration;
        TransferFactory& transfers;
        TransferGate& gate;
        AlertPanel& alerts;
        SystemLog& log;
    };

    // The window's sortable columns.
    enum class SortColumn
    {
        DownloadCheckBox,
        GoCommand,
        ForumName,
    };

    // One forum of a board info download: its board-list URL (possibly empty) and go command.
    struct QueueItem
    {
        QString url;
        QString name;
        friend bool operator==(const QueueItem&, const QueueItem&) = default;
    };

    explicit ForumListDownload(const Collaborators& collaborators, QObject* parent = nullptr);
    ~ForumListDownload() override;

    // Rebuilds the list from the saved forum list page (`makeForumListArray`); ticks are lost.
    void makeForumListArray();
    const QList<ForumListEntry>& forumListArray() const { return m_forumListArray; }
    void setDownloadCheck(int row, bool checked);
    // A header click: stable sort (ticked rows first for the check box column).
    void sortForumList(SortColumn column);

    // The URL the forum list download sheet proposes.
    QString defaultForumListUrl() const;
    // Starts the forum list download from `url` (`boardInfoDownload:`); false (with a beep)
    // when another download or a patrol runs or the URL is not http or https.
    bool boardInfoDownload(const QString& url);
    // Stops the forum list download (`boardDownloadCancel:`); the old page stays.
    void boardDownloadCancel();

    // Queues the ticked forums and starts downloading their board-list pages
    // (`selectedBoardInfoDownload:`); false when no forum is ticked or another download runs.
    bool selectedBoardInfoDownload();
    // Stops the board info download (`stopBoardDownload:`).
    void stopBoardDownload();
    const QList<QueueItem>& downloadBoadInfoForumArray() const { return m_queue; }

    // Deletes every saved forum list and board-list page and rebuilds the (empty) list
    // (`allClearBoardinfo:`).
    void allClearBoardinfo();

    bool isDownloading() const { return m_task != nullptr; }

signals:
    void forumListChanged();
    // Forum list download: the progress (0-100) and the end: 0 with a new list, 1 otherwise.
    void forumListProgressChanged(int percent);
    void forumListDownloadEnded(int returnCode);
    // Board info download: the status text, the progress (0-100) and the end: 0 when every
    // forum was tried, 1 when stopped.
    void boardInfoStatusChanged(const QString& text);
    void boardInfoProgressChanged(double percent);
    void boardInfoDownloadEnded(int returnCode);

private:
    enum class Kind
    {
        None,
        ForumList,
        BoardInfo,
    };
    QString proxyArgument() const;
    bool startTransfer(Kind kind, const QString& workingDirectory, const QStringList& arguments);
    void transferEnded(int exitStatus);
    void checkATaskStatusOfForumListProc(int exitStatus);
    void goDownloadCM_Freeboard();
    void checkATaskStatusOfBoardProc(int exitStatus);
    // Renames a finished download over its list file; false (logged) when that fails.
    bool commitDownload(const QString& folder, const QString& name);

    Collaborators m_c;
    QList<ForumListEntry> m_forumListArray;
    QList<QueueItem> m_queue;
    std::unique_ptr<Transfer> m_task;
    Kind m_kind = Kind::None;
    bool m_stopped = false;
    int m_forumIndex = 0;
    int m_attempt = 0;
};

} // namespace tavrel
