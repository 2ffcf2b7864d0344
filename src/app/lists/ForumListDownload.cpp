/*
 * Drives the forum list window: it reads the saved forum list page into rows, runs the forum list
 * download and the board info download, and clears the saved pages. Only one client transfer runs
 * at a time. Each start takes the transfer gate and creates m_task. transferEnded then drops
 * m_task and passes the exit status, chosen by m_kind, to the matching check method. That method
 * commits or discards the temporary file and releases the gate. A board info download walks
 * m_queue with m_forumIndex and m_attempt, and each check starts the next transfer until every
 * queued forum has been handled.
 */
#include "app/lists/ForumListDownload.h"

#include "app/lists/BoardListPage.h"
#include "app/lists/ForumListArguments.h"
#include "app/lists/ForumListReader.h"
#include "comm/ProxyArguments.h"
#include "comm/Transfer.h"
#include "comm/TransferGate.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "store/DownloadedFile.h"
#include "store/KeyedAlert.h"
#include "store/Preferences.h"
#include "store/ProxyScope.h"
#include "store/SafeName.h"
#include "uitexts/UiTexts.h"

#include <QDir>
#include <QFile>

namespace tavrel {

ForumListDownload::ForumListDownload(const Collaborators& collaborators, QObject* parent)
    : QObject(parent)
    , m_c(collaborators)
{}

// Disconnecting first keeps transferEnded from reaching a destroyed object. The gate taken at the
// transfer's start would otherwise stay held.
ForumListDownload::~ForumListDownload()
{
    if (m_task) {
        m_task->disconnect(this);
        m_c.gate.release();
    }
}

void ForumListDownload::makeForumListArray()
{
    // Cleared first, so a missing or unreadable page leaves an empty list, and the change signal
    // is sent either way.
    m_forumListArray.clear();
    const QString path = QDir(m_c.dataFolder.forumListPath()).filePath(forumlist::kForumListFile.toString());
    if (const std::optional<QString> page = BoardListPage::read(path)) {
        QStringList skipped;
        m_forumListArray = ForumListReader::makeForumListArray(*page, &skipped);
        for (const QString& name : std::as_const(skipped))
            m_c.log.log(u"Skipped forum with an unusable go command: " + name);
    }
    emit forumListChanged();
}

void ForumListDownload::setDownloadCheck(int row, bool checked)
{
    // Rows outside the list are ignored.
    if (row >= 0 && row < m_forumListArray.size())
        m_forumListArray[row].downloadCheckBox = checked;
}

void ForumListDownload::sortForumList(SortColumn column)
{
    // For the check box column, a ticked row sorts before an unticked one and equal rows compare
    // as neither less nor greater. std::stable_sort then keeps the earlier order within each
    // group.
    const auto by = [column](const ForumListEntry& a, const ForumListEntry& b) {
        switch (column) {
        case SortColumn::DownloadCheckBox:
            return a.downloadCheckBox && !b.downloadCheckBox;
        case SortColumn::GoCommand:
            return a.goCommand < b.goCommand;
        case SortColumn::ForumName:
            return a.forumName < b.forumName;
        }
        return false;
    };
    std::stable_sort(m_forumListArray.begin(), m_forumListArray.end(), by);
    emit forumListChanged();
}

QString ForumListDownload::defaultForumListUrl() const
{
    return forumlist::defaultForumListUrl(m_c.configuration);
}

QString ForumListDownload::proxyArgument() const
{
    return ProxyArguments::allAccessHttpArgument(m_c.preferences.get(Pref::IsUseProxyAllAccess),
                                                 allAccessProxy(m_c.preferences));
}

bool ForumListDownload::boardInfoDownload(const QString& url)
{
    if (m_task || m_c.gate.isBusy()) {
        m_c.alerts.beep();
        return false;
    }
    if (!isAcceptableUrl(url)) {
        showOkAlert(m_c.alerts, u"ForumListDownloadErrorTitle", u"ForumListDownloadErrorMessage");
        return false;
    }
    // The gate stays held until checkATaskStatusOfForumListProc releases it.
    m_c.gate.tryAcquire();
    m_stopped = false;
    emit forumListProgressChanged(0);
    m_c.log.log(u"Download : " + url);
    return startTransfer(Kind::ForumList, m_c.dataFolder.forumListPath(),
                         forumlist::forumListArguments(proxyArgument(), url));
}

void ForumListDownload::boardDownloadCancel()
{
    // m_stopped makes the coming end of the transfer discard the file without an alert. The end
    // signal is sent here, even when nothing was running.
    if (m_kind == Kind::ForumList && m_task && m_task->isRunning()) {
        m_stopped = true;
        m_task->terminate();
    }
    emit forumListDownloadEnded(1);
}

bool ForumListDownload::selectedBoardInfoDownload()
{
    if (m_task || m_c.gate.isBusy()) {
        m_c.alerts.beep();
        return false;
    }
    m_queue.clear();
    m_forumIndex = 0;
    m_attempt = 0;
    for (const ForumListEntry& forum : std::as_const(m_forumListArray)) {
        if (!forum.downloadCheckBox)
            continue;
        // A go command becomes a file name in the board-list folder, so an unsafe one is never
        // queued.
        if (!isSafeDataName(forum.goCommand)) {
            m_c.log.log(u"Skipped forum with an unusable go command: " + forum.goCommand);
            continue;
        }
        QString url = forum.freeboardURL;
        if (!url.isEmpty() && !isAcceptableUrl(url)) {
            m_c.log.log(u"Ignored the board list address of " + forum.goCommand + u": " + url);
            // A cleared URL makes goDownloadCM_Freeboard start at attempt 1.
            url.clear();
        }
        m_queue.append({url, forum.goCommand});
    }
    // Returns before taking the gate, so nothing needs releasing.
    if (m_queue.isEmpty())
        return false;
    m_c.gate.tryAcquire();
    m_stopped = false;
    emit boardInfoStatusChanged(QString());
    emit boardInfoProgressChanged(0);
    goDownloadCM_Freeboard();
    return true;
}

void ForumListDownload::goDownloadCM_Freeboard()
{
    const QueueItem& item = m_queue.at(m_forumIndex);
    emit boardInfoStatusChanged(item.name + u' ' + uiText(u"CM_FreeboardDownloadMessage"));
    // With no own URL, attempt 0 would have nothing to fetch, so the forum starts at attempt 1.
    if (m_attempt == 0 && item.url.isEmpty())
        m_attempt = 1;
    const QString url = forumlist::boardInfoUrl(m_attempt, item.url, item.name, m_c.configuration);
    m_c.log.log(u"download : " + url);
    startTransfer(Kind::BoardInfo, m_c.dataFolder.freeboardListPath(),
                  forumlist::boardInfoArguments(proxyArgument(), item.name, url));
}

void ForumListDownload::stopBoardDownload()
{
    if (m_kind == Kind::BoardInfo && m_task && m_task->isRunning()) {
        m_stopped = true;
        m_task->terminate();
    }
    emit boardInfoDownloadEnded(1);
}

bool ForumListDownload::startTransfer(Kind kind, const QString& workingDirectory,
                                      const QStringList& arguments)
{
    m_kind = kind;
    QDir().mkpath(workingDirectory);
    m_task = m_c.transfers.create();
    // Only the forum list download reads the client's error output, where the progress meter is
    // written.
    m_task->setStreamsErrorOutput(kind == Kind::ForumList);
    connect(m_task.get(), &Transfer::ended, this, &ForumListDownload::transferEnded);
    if (kind == Kind::ForumList) {
        connect(m_task.get(), &Transfer::errorOutputRead, this, [this](const QByteArray& block) {
            if (!block.isEmpty())
                emit forumListProgressChanged(forumlist::progressPercent(block));
        });
    }
    m_task->start(workingDirectory, arguments);
    return true;
}

void ForumListDownload::transferEnded(int exitStatus)
{
    // The Transfer is the sender of the signal running this slot, so it is deleted later rather
    // than here. m_task is null from this point, so isDownloading() is false while the checks run.
    m_task.release()->deleteLater();
    // m_kind is reset before the checks, so a stop call arriving after the end finds Kind::None
    // and terminates nothing.
    const Kind kind = std::exchange(m_kind, Kind::None);
    if (kind == Kind::ForumList)
        checkATaskStatusOfForumListProc(exitStatus);
    else if (kind == Kind::BoardInfo)
        checkATaskStatusOfBoardProc(exitStatus);
}

bool ForumListDownload::commitDownload(const QString& folder, const QString& name)
{
    QString error;
    if (DownloadedFile::commit(folder, name, &error))
        return true;
    m_c.log.log(u"Could not save " + error);
    return false;
}

void ForumListDownload::checkATaskStatusOfForumListProc(int exitStatus)
{
    m_c.gate.release();
    const QString folder = m_c.dataFolder.forumListPath();
    const QString name = forumlist::kForumListFile.toString();
    // A stop was already announced by boardDownloadCancel, so only a failed exit status alerts and
    // emits 1.
    if (m_stopped || exitStatus != 0) {
        DownloadedFile::discard(folder, name);
        if (!m_stopped) {
            showOkAlert(m_c.alerts, u"ForumListDownloadErrorTitle", u"ForumListDownloadErrorMessage");
            emit forumListDownloadEnded(1);
        }
        return;
    }
    if (!commitDownload(folder, name)) {
        showOkAlert(m_c.alerts, u"ForumListDownloadErrorTitle", u"ForumListDownloadErrorMessage");
        emit forumListDownloadEnded(1);
        return;
    }
    // The list is rebuilt from the committed page before the success code is emitted.
    emit forumListProgressChanged(100);
    makeForumListArray();
    emit forumListDownloadEnded(0);
}

void ForumListDownload::checkATaskStatusOfBoardProc(int exitStatus)
{
    const QString folder = m_c.dataFolder.freeboardListPath();
    const QString name = m_queue.at(m_forumIndex).name;
    // The gate is released without a signal here, because stopBoardDownload has already emitted
    // the end. The rest of the queue is dropped.
    if (m_stopped) {
        DownloadedFile::discard(folder, name);
        m_c.gate.release();
        return;
    }
    if (exitStatus == 0 && commitDownload(folder, name)) {
        m_attempt = 0;
        ++m_forumIndex;
        // Example: with 3 forums queued, the first success reports 33.33.
        emit boardInfoProgressChanged(m_forumIndex * 100.0 / m_queue.size());
    } else {
        DownloadedFile::discard(folder, name);
        // Attempts run from 0 to kLastAttempt, so a forum is tried at most four URLs, or three
        // when it has no own URL. After the last failure it is alerted once and skipped.
        if (++m_attempt > forumlist::kLastAttempt) {
            showOkAlertText(m_c.alerts, u"ForumListDownloadErrorTitle",
                            name + u' ' + uiText(u"CM_FreeboardDownloadErrorMessage"));
            m_attempt = 0;
            ++m_forumIndex;
        }
    }
    // The gate stays held across the whole queue and is released only once every forum has been
    // handled.
    if (m_forumIndex < m_queue.size()) {
        goDownloadCM_Freeboard();
        return;
    }
    m_c.gate.release();
    emit boardInfoDownloadEnded(0);
}

void ForumListDownload::allClearBoardinfo()
{
    // Refused while a transfer runs, so its temporary file is not removed under it.
    if (m_task) {
        m_c.alerts.beep();
        return;
    }
    for (const QString& folder : {m_c.dataFolder.forumListPath(), m_c.dataFolder.freeboardListPath()}) {
        QDir dir(folder);
        // Hidden and system entries are listed too, so dot-named temporary files are removed as
        // well.
        for (const QFileInfo& entry :
             dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            // A symbolic link to a folder is removed as a link, not followed.
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }
    // Rebuilding from the now missing page yields an empty list and notifies the window.
    makeForumListArray();
}

} // namespace tavrel
