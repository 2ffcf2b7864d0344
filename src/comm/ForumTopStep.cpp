/*
 * Runs the forum top step as a chain of asynchronous transfers. prepairForumTopDownload resets the
 * position and the board date map, and runForumTopProc starts the transfer for the entry at
 * m_position. Its callback records the outcome, advances the position and calls runForumTopProc
 * again. After the last entry, deleteJushinList filters the patrol list with the collected dates
 * and hands over to receiving. m_position and m_outputFile are shared between the start and its
 * callback, so the chain keeps one transfer in flight at a time.
 */
#include "ForumTopStep.h"

#include "comm/BoardNewsFilter.h"
#include "comm/CommunicationRun.h"
#include "comm/FolderCleaning.h"
#include "comm/ForumTopPage.h"
#include "comm/TransferArguments.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "uitexts/UiTexts.h"

#include <QDateTime>
#include <QFile>

namespace tavrel {

ForumTopStep::ForumTopStep(CommunicationRun& run)
    : m_run(run)
{}

void ForumTopStep::prepairForumTopDownload()
{
    // Send-only runs and empty patrol lists go straight to preparing the MyDesk send. ForumTop is
    // then not emptied and no dates are collected.
    if (m_run.runMode() == RunMode::Soushin || m_run.runData().junkaiList.isEmpty()) {
        m_run.prepairMyDeskMessageSend();
        return;
    }
    // Top pages of an earlier run are cleared so that none is read as this run's page.
    emptyFolder(m_run.collaborators().dataFolder.forumTopPath());
    m_boardLastDates.clear();
    m_position = 0;
    m_run.showProgress(0);
    runForumTopProc();
}

void ForumTopStep::runForumTopProc()
{
    m_run.setRunState(RunState::ForumTop);
    const QList<ForumTopEntry>& list = m_run.runData().forumTopList;
    if (m_position >= list.size()) {
        deleteJushinList();
        return;
    }
    const QString forumTopPath = m_run.collaborators().dataFolder.forumTopPath();
    const ForumTopEntry& entry = list.at(m_position);
    const QStringList arguments = withProxy(transfer::forumTopArguments(entry.forumID, entry.forumTopURL),
                                            m_run.runData().proxies.http);
    m_run.showStatus(uiText(u"StatusJushin") + u" : " + entry.forumID + u" Top page");
    // The callback reads or removes this path, so it is kept in a member for the transfer in
    // flight.
    m_outputFile = forumTopPath + u'/' + entry.forumID;
    m_run.startTransfer(forumTopPath, arguments, u"Download : " + entry.forumTopURL,
                        [this](int exitStatus) { checkATaskStatusOfRunForumTopAccesss(exitStatus); });
}

void ForumTopStep::checkATaskStatusOfRunForumTopAccesss(int exitStatus)
{
    const ForumTopEntry& entry = m_run.runData().forumTopList.at(m_position);
    const QString step = uiText(u"TsushinStepForumTop").arg(entry.forumID);
    if (m_run.isStopped()) {
        m_run.endRunAfterStop(step);
        return;
    }
    if (const QString reason = m_run.transferFailureReason(exitStatus); !reason.isEmpty()) {
        // Without its top page none of the forum's boards is known to have nothing new, so
        // they are all fetched.
        QFile::remove(m_outputFile);
        m_run.itemFailed(step, reason);
        // When the run judges the failure fatal, the run ends here. The position is not advanced
        // and the patrol list is never filtered.
        if (m_run.failureEndsRun(exitStatus, entry.forumTopURL)) {
            m_run.endRunEarly();
            return;
        }
    } else {
        huriwakeForumTopData(m_outputFile);
    }
    ++m_position;
    // Example: with 4 forums, after the second one m_position is 2 and the progress shows 50.
    m_run.showProgress(m_position * 100.0 / double(m_run.runData().forumTopList.size()));
    runForumTopProc();
}

void ForumTopStep::huriwakeForumTopData(const QString& path)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    QStringList unsafeIDs;
    // The parser hands back the board IDs it judged unsafe in unsafeIDs; each is only logged.
    ForumTopPage::huriwakeForumTopFile(path, ForumTopPage::Markers::from(c.configuration),
                                       QDateTime::currentDateTime(), m_boardLastDates, &unsafeIDs);
    for (const QString& id : std::as_const(unsafeIDs))
        c.log.log(u"Skipped board \"" + id + u"\" of a forum top page: unsafe board ID");
}

void ForumTopStep::deleteJushinList()
{
    // m_boardLastDates holds dates only from the top pages that came in this run.
    BoardNewsFilter::deleteJushinList(m_run.runData().junkaiList, m_boardLastDates,
                                      m_run.collaborators().boardHeaders);
    m_run.prepairJushin();
}

} // namespace tavrel
