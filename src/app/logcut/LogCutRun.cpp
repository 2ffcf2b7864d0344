/*
 * Drives one log cutting run step by step on the event loop. startRun lists the pages as uncut and
 * calls cutOneFile, which starts one cutter process for the page at m_index. processEnded hands
 * the exit status to checkATaskStatusOfLogCut, which either cuts the next page or ends early.
 * sortMesFileAndLogCutEnd then sorts the chosen boards, resets the state and calls the waiting
 * callbacks. m_running guards the entry points, and a non-null m_process means a cutter is still
 * going, so neither a second cutter nor the sorting pass can start meanwhile.
 */
#include "app/logcut/LogCutRun.h"

#include "app/browse/BoardExplanation.h"
#include "app/logcut/BoardLogSorting.h"
#include "app/logcut/LogCutPanel.h"
#include "comm/ProcedureTask.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/BackupLogFile.h"
#include "store/DataFolder.h"
#include "store/KeyedAlert.h"
#include "store/Preferences.h"
#include "store/UncutPages.h"
#include "uitexts/UiTexts.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace tavrel {

LogCutRun::LogCutRun(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_with(std::move(collaborators))
{}

LogCutRun::~LogCutRun()
{
    // A cutter still running is killed with its task.
    if (m_process) {
        // The process is disconnected before it is deleted, so nothing it sends while being
        // destroyed calls back into this half-destroyed run.
        m_process->disconnect(this);
        delete m_process;
    }
}

bool LogCutRun::cutTempLog()
{
    if (m_running)
        return false;
    startRun(LogCutPages::fromDataFolder(m_with.dataFolder));
    return true;
}

bool LogCutRun::cutUncutPages(std::function<void()> done)
{
    // While a run is going on, the callback joins that run's list and the call reports true, even
    // when no uncut pages are listed.
    if (m_running) {
        if (done)
            m_whenEnded.append(std::move(done));
        return true;
    }
    // The listed names become the `only` filter, so a listed name with no file left in Tmp is
    // dropped from the run.
    const QStringList names = UncutPages(m_with.dataFolder.tmpPath()).names();
    if (names.isEmpty())
        return false;
    if (done)
        m_whenEnded.append(std::move(done));
    startRun(LogCutPages::fromDataFolder(m_with.dataFolder, names));
    return true;
}

void LogCutRun::startRun(LogCutPages pages)
{
    // m_running is set before the callbacks below run, so a cutTempLog call made meanwhile gets
    // false.
    m_running = true;
    m_stopFlag = false;
    m_index = 0;
    m_boardsToSort.clear();
    m_boardsNotComplete.clear();

    if (m_with.saveAndDeselectBoard)
        m_with.saveAndDeselectBoard();
    m_with.panel.setProgress(0);
    m_with.panel.showLogCutPanel();

    m_pages = std::move(pages);
    // Listed before the first cut, so that not even a kill loses a page. Pages listed
    // already (a MyDesk page still being fetched, say) stay listed.
    listUncutPages(m_pages.pageNames());
    cutOneFile();
}

void LogCutRun::cutOneFile()
{
    // A second call while a cutter is still running returns here instead of starting another
    // process for the same index.
    if (!m_running || m_process)
        return;
    // Past the last page the run goes straight to sorting. With an empty page list, m_index 0
    // already counts as past the last page.
    if (m_index >= m_pages.pages.size()) {
        sortMesFileAndLogCutEnd();
        return;
    }
    const QString page = m_pages.pages[m_index];
    const QString name = QFileInfo(page).fileName();
    m_with.log.logDetail(u"Cutting Log File : " + name);
    m_with.panel.setCuttingFileText(name);
    startCutter(m_pages.targets[m_index], page);
}

void LogCutRun::startCutter(const QString& target, const QString& page)
{
    // The process is owned by this object and remembered in m_process. The lambda captures the
    // pointer, so processEnded can tell this process's end from a stale one. The cutter receives
    // the board log file first and the page second.
    auto* process = new ProcedureTask(m_with.cutterProgram, this);
    process->keepErrorOutput();
    m_process = process;
    m_cutterErrors.clear();
    connect(process, &Transfer::ended, this,
            [this, process](int exitStatus) { processEnded(process, exitStatus); });
    process->start(QString(), {target, page});
}

void LogCutRun::processEnded(ProcedureTask* process, int exitStatus)
{
    // Each process ends once; a late report of one already dropped is ignored.
    if (process != m_process)
        return;
    process->disconnect(this);
    // The error output is read before deleteLater, which frees the process only once control is
    // back in the event loop.
    m_cutterErrors = process->errorOutput().split(u'\n', Qt::SkipEmptyParts);
    process->deleteLater();
    // m_process is cleared before the check, because cutOneFile and sortMesFileAndLogCutEnd both
    // return at once while it is set.
    m_process = nullptr;
    checkATaskStatusOfLogCut(exitStatus);
}

void LogCutRun::checkATaskStatusOfLogCut(int exitStatus)
{
    if (!m_running || m_index >= m_pages.pages.size())
        return;
    // A stop counts even when the cutter exited with 0: the page is then cut, but the run ends
    // instead of going on.
    if (exitStatus != 0 || m_stopFlag) {
        // What the cutter said (the system's reason for a failed write, say) goes to the log
        // and into the alert.
        QString message = uiText(u"StopLogCutAlertMessage");
        for (const QString& line : std::as_const(m_cutterErrors))
            m_with.log.log(u"Log cutter : " + line);
        if (!m_cutterErrors.isEmpty())
            message += u"\n\n" + m_cutterErrors.join(u'\n');
        showOkAlertText(m_with.alerts, u"StopLogCutAlertTitle", message);
        // A page cut leaves Tmp; one whose cut did not end well is cut again next time.
        if (exitStatus == 0)
            pageCut(m_index);
        // With 5 pages and a failure at index 2, pages 2 to 4 are listed again and their boards
        // marked as not complete. After a stop with exit 0, page 2 counts as cut and only pages 3
        // and 4 stay.
        keepUncut(exitStatus == 0 ? m_index + 1 : m_index);
        // The page at hand may have been written or moved aside: its board is sorted too.
        m_boardsToSort = m_pages.boardsBefore(m_index + 1);
        sortMesFileAndLogCutEnd();
        return;
    }
    // With this preference set, no explanation is stored for any page.
    if (!m_with.preferences.get(Pref::IsNoCuttingToolAndSetsumei))
        storeExplanation(m_pages.pages[m_index], m_pages.targets[m_index]);
    pageCut(m_index);
    ++m_index;
    // Progress after each page: the 3rd of 4 gives 75.
    m_with.panel.setProgress(double(m_index) * 100.0 / double(m_pages.pages.size()));
    cutOneFile();
}

void LogCutRun::keepUncut(qsizetype first)
{
    for (qsizetype i = first; i < m_pages.targets.size(); ++i) {
        if (!m_boardsNotComplete.contains(m_pages.targets[i]))
            m_boardsNotComplete.append(m_pages.targets[i]);
    }
    listUncutPages(m_pages.pageNames().mid(first));
}

void LogCutRun::listUncutPages(const QStringList& names)
{
    QString error;
    if (!UncutPages(m_with.dataFolder.tmpPath()).add(names, &error))
        m_with.log.log(u"Could not list the pages not cut yet : " + error);
}

void LogCutRun::pageCut(qsizetype index)
{
    // Off the list first: a kill in between leaves a page cut already and no longer listed,
    // which the next emptying of Tmp removes (cutting it again would add nothing).
    const QString page = m_pages.pages[index];
    const QString name = QFileInfo(page).fileName();
    QString error;
    if (!UncutPages(m_with.dataFolder.tmpPath()).remove({name}, &error))
        m_with.log.log(u"Could not take a page cut off the list of pages to cut : " + error);
    QFile file(page);
    // A failed remove is logged only when the file is still there.
    if (!file.remove() && file.exists())
        m_with.log.log(u"Could not remove the page cut : " + page + u": " + file.errorString());
}

void LogCutRun::stopLogCut()
{
    m_stopFlag = true;
    if (m_process)
        m_process->terminate();
}

void LogCutRun::storeExplanation(const QString& page, const QString& target)
{
    QString error;
    // Failure is judged by whether `error` was filled in; no return value is checked.
    BoardExplanation::storeFromPage(page, target, m_with.configuration, QDateTime::currentDateTime(), &error);
    if (!error.isEmpty())
        m_with.log.log(u"Could not store the board's explanation : " + error);
}

void LogCutRun::sortMesFileAndLogCutEnd()
{
    if (!m_running || m_process)
        return;
    // A run that cut every page sorts every board of the list; one that ended early only the
    // boards it reached (checkATaskStatusOfLogCut chose them).
    if (m_index >= m_pages.pages.size())
        m_boardsToSort = m_pages.boards;
    m_with.panel.setCuttingFileText(uiText(u"LogCutSortingMessage"));
    const qsizetype count = m_boardsToSort.size();
    for (qsizetype i = 0; i < count; ++i)
        sortBoard(m_boardsToSort[i], i, count);

    m_with.panel.closeLogCutPanel();
    m_pages.clear();
    m_boardsToSort.clear();
    m_boardsNotComplete.clear();
    m_index = 0;
    // m_running is cleared before makeTableNow, the signal and the callbacks, so any of them may
    // start the next run.
    m_running = false;
    if (m_with.makeTableNow)
        m_with.makeTableNow();
    emit logCutEnded();
    // The callbacks are taken out before any of them runs. A callback that starts a new run with
    // its own callback then adds to a fresh list, not the one being walked.
    const QList<std::function<void()>> whenEnded = std::exchange(m_whenEnded, {});
    for (const std::function<void()>& done : whenEnded)
        done();
}

void LogCutRun::sortBoard(const QString& path, qsizetype position, qsizetype count)
{
    const QString name = QFileInfo(path).fileName();
    m_with.log.logDetail(u"Sorting Message. File : " + name);
    m_with.panel.setCuttingFileText(uiText(u"LogCutSortingMessage") + u'\n' + name);
    // Progress counts the boards sorted before this one: with 4 boards, the first shows 0 and the
    // last 75.
    m_with.panel.setProgress(double(position) * 100.0 / double(count));

    const SortingDefaults defaults{m_with.preferences.get(Pref::IsSakujo),
                                   m_with.preferences.get(Pref::SakujoDay)};
    // Boards with pages left uncut keep their NumberOfLastMes; every other board has it raised.
    const auto lastMessage = m_boardsNotComplete.contains(path) ? BoardLogSorting::LastMessage::Keep
                                                                : BoardLogSorting::LastMessage::Raise;
    QString error;
    switch (BoardLogSorting::sortFile(path, defaults, &error, lastMessage)) {
    case BoardLogSorting::Outcome::Sorted:
        break;
    case BoardLogSorting::Outcome::Missing:
        // The newest backup is moved back to the missing file's name, and the alert is shown
        // whether or not that worked.
        renameRenamedFileToDefaultFile(path);
        showFileAlert(path, u"NotExistFileLogCutSeiretsuAlertMessage");
        break;
    case BoardLogSorting::Outcome::Unreadable:
        m_with.log.log(u"Could not sort the board : " + error);
        showFileAlert(path, u"StopLogCutSeiretsuAlertMessage", error);
        break;
    case BoardLogSorting::Outcome::NotWritten:
        m_with.log.log(u"Could not sort the board : " + error);
        showFileAlert(path, u"NotWrittenLogCutSeiretsuAlertMessage", error);
        break;
    }
}

bool LogCutRun::renameRenamedFileToDefaultFile(const QString& boardLogPath)
{
    return BackupLogFile::restoreNewestBackup(boardLogPath);
}

void LogCutRun::showFileAlert(const QString& path, QStringView messageKey, const QString& reason)
{
    // The alert's title is the file name alone; any reason follows the message after a blank line.
    QString message = uiText(messageKey);
    if (!reason.isEmpty())
        message += u"\n\n" + reason;
    m_with.alerts.runAlert({QFileInfo(path).fileName(), message, {uiText(u"OK")}});
}

} // namespace tavrel
