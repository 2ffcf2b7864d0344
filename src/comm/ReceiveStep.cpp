/*
 * Drives the receive phase of a CommunicationRun as a chain of callbacks. prepairJushin sets up
 * the first board and runJushinProc starts one page's transfer. checkATaskStatusOfJushinProc then
 * judges the answer and either fetches the next page, fails the board, or calls goToNextBoard,
 * which loops back into runJushinProc. The board position, page number, first wanted number,
 * lowest number seen and collected new numbers form the state shared along this chain, and most of
 * it is reset per board. Once the position passes the last board, the phase hands over to the
 * MyDesk send preparation.
 */
#include "ReceiveStep.h"

#include "comm/BoardPageAnswer.h"
#include "comm/CommunicationRun.h"
#include "comm/CookieRotation.h"
#include "comm/RequestContext.h"
#include "comm/ServiceAccount.h"
#include "comm/TransferArguments.h"
#include "logcutter/PageCheck.h"
#include "platform/SystemLog.h"
#include "store/BoardLogFile.h"
#include "store/DataFolder.h"
#include "store/ServiceConfiguration.h"
#include "text/IntegerValue.h"
#include "uitexts/UiTexts.h"

#include <QFile>

namespace tavrel {

ReceiveStep::ReceiveStep(CommunicationRun& run)
    : m_run(run)
{}

void ReceiveStep::reset()
{
    // Leaves the board position and the collected numbers as they are.
    m_lowestSeen = -1;
    m_pageNumber = 1;
    m_firstWanted = 1;
}

int ReceiveStep::firstWantedNumber(const QString& warehousePath, const QString& bbsID)
{
    const std::optional<BoardLogHeader> header = BoardLogFile::readHeader(warehousePath + u'/' + bbsID);
    if (!header)
        return 1;
    // Example: a header whose last message number is 120 gives 121, so only messages 121 and up
    // count as new.
    return saturatingAdd(integerValue(header->numberOfLastMes()), 1);
}

void ReceiveStep::computeFirstWanted()
{
    const QList<PatrolEntry>& list = m_run.runData().junkaiList;
    m_firstWanted =
        firstWantedNumber(m_run.collaborators().dataFolder.warehousePath(), list.at(m_boardPosition).bbsID);
}

void ReceiveStep::prepairJushin()
{
    if (m_run.runMode() == RunMode::Soushin || m_run.runData().junkaiList.isEmpty()) {
        m_run.prepairMyDeskMessageSend();
        return;
    }
    m_lowestSeen = -1;
    m_boardPosition = 0;
    m_pageNumber = 1;
    m_newNumbers.clear();
    computeFirstWanted();
    m_run.showProgress(0);
    runJushinProc();
}

void ReceiveStep::runJushinProc()
{
    m_run.setRunState(RunState::Receiving);
    const QList<PatrolEntry>& list = m_run.runData().junkaiList;
    // Reached both from the last board's goToNextBoard and from an empty start, so the phase
    // always ends here.
    if (m_boardPosition >= list.size()) {
        m_run.prepairMyDeskMessageSend();
        return;
    }
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    const PatrolEntry& entry = list.at(m_boardPosition);
    const RequestContext context = m_run.requestContext();
    const QString outputName = transfer::boardPageOutputName(entry.bbsID, m_pageNumber);
    const QString url = transfer::boardPageUrl(entry.urlFormat, m_pageNumber);
    // Logged only for page 1, so once per board and not once per page.
    if (m_pageNumber == 1 && !context.hosts.isServiceUrl(url))
        c.log.log(
            u"Board \"" + entry.bbsID +
            u"\" is not on a host of the service: its pages are fetched without the service ID or cookies");
    const QStringList arguments = withProxyByScheme(
        transfer::boardPageArguments(entry, m_pageNumber, context, c.urlEncoder), m_run.runData().proxies);
    m_run.showStatus(uiText(u"StatusJushin") + u" : " + entry.bbsID);
    m_outputFile = c.dataFolder.tmpPath() + u'/' + outputName;
    m_run.startTransfer(c.dataFolder.tmpPath(), arguments, u"Download : " + url,
                        [this](int exitStatus) { checkATaskStatusOfJushinProc(exitStatus); });
}

bool ReceiveStep::wantsNextPage() const
{
    const PatrolEntry& entry = m_run.runData().junkaiList.at(m_boardPosition);
    if (entry.isReadAll())
        return true;
    // Widened to 64 bits so that the page number times 20 cannot overflow. Example: with a limit
    // of 50, pages 1 (20) and 2 (40) ask for more, and page 3 (60) is the last.
    return qint64(entry.lastXMessageCount()) > qint64(m_pageNumber) * messagesPerPage;
}

void ReceiveStep::checkATaskStatusOfJushinProc(int exitStatus)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    const PatrolEntry& entry = m_run.runData().junkaiList.at(m_boardPosition);
    // Checked first, so a stopped run neither rotates the cookies nor judges the page.
    if (m_run.isStopped()) {
        m_run.endRunAfterStop(
            uiText(u"TsushinStepBoardPage").arg(entry.bbsID, QString::number(m_pageNumber)));
        return;
    }
    // Whatever the answer, cookies it set are the session's from now on.
    checkAndExchangeCookieFile(c.dataFolder.loginCookiesPath(), c.dataFolder.nextCookiesPath());
    // A client or HTTP failure is reported in preference to a password form; only a clean transfer
    // has its content inspected.
    QString reason = m_run.transferFailureReason(exitStatus);
    if (reason.isEmpty())
        reason = pageRefusal();
    if (!reason.isEmpty()) {
        boardFailed(reason, exitStatus);
        return;
    }
    // A set, because overlapping pages may list the same number twice; numbers below the first
    // wanted one are already stored.
    for (const int number : BoardPageAnswer::messageNumbers(BoardPageAnswer::read(m_outputFile))) {
        if (number >= m_firstWanted)
            m_newNumbers.insert(number);
    }
    QString error;
    const PageCheck::Result result = PageCheck::check(m_outputFile, entry.urlFormat, m_lowestSeen,
                                                      m_firstWanted, c.configuration.serviceDomain(), &error);
    if (!error.isEmpty())
        c.log.log(error);
    // Another page is fetched only when the page check says to continue and the "LastXMessage"
    // limit still allows it.
    if (result == PageCheck::Result::Continue && wantsNextPage()) {
        m_pageNumber = saturatingAdd(m_pageNumber, 1);
        runJushinProc();
        return;
    }
    m_run.report().addBoardFetched(int(m_newNumbers.size()));
    goToNextBoard();
}

QString ReceiveStep::pageRefusal() const
{
    if (!BoardPageAnswer::asksForBoardPassword(BoardPageAnswer::read(m_outputFile)))
        return {};
    const PatrolEntry& entry = m_run.runData().junkaiList.at(m_boardPosition);
    // The reason tells a board with no stored password apart from one whose password was refused.
    return uiText(entry.hogoPasswordOrEmpty().isEmpty() ? u"RunReasonBoardPasswordMissing"
                                                        : u"RunReasonBoardPasswordRefused");
}

void ReceiveStep::boardFailed(const QString& reason, int exitStatus)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    const PatrolEntry& entry = m_run.runData().junkaiList.at(m_boardPosition);
    // Removes pages 1 up to and including the failing one, so the board leaves no partial pages in
    // Tmp.
    for (int page = 1; page <= m_pageNumber; ++page)
        QFile::remove(c.dataFolder.tmpPath() + u'/' + transfer::boardPageOutputName(entry.bbsID, page));
    m_run.itemFailed(uiText(u"TsushinStepBoardPage").arg(entry.bbsID, QString::number(m_pageNumber)), reason);
    // failureEndsRun decides, from the exit status and the URL, whether further requests are
    // useless.
    if (m_run.failureEndsRun(exitStatus, transfer::boardPageUrl(entry.urlFormat, m_pageNumber))) {
        m_run.endRunEarly();
        return;
    }
    goToNextBoard();
}

void ReceiveStep::goToNextBoard()
{
    const qsizetype count = m_run.runData().junkaiList.size();
    m_pageNumber = 1;
    m_lowestSeen = -1;
    m_newNumbers.clear();
    ++m_boardPosition;
    // Example: after board 2 of 5, progress is 40.
    m_run.showProgress(count == 0 ? 0.0 : m_boardPosition * 100.0 / double(count));
    // Only while a board remains, because computeFirstWanted reads the entry at the new position.
    if (m_boardPosition < count)
        computeFirstWanted();
    runJushinProc();
}

} // namespace tavrel
