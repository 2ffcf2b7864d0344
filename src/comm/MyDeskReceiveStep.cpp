/*
 * Drives the MyDesk receive step as two chained transfer loops that share m_inboxPage, m_readList
 * and m_readPosition. The inbox loop fetches numbered inbox pages into ForumTop, rotates the
 * cookie file after each page that came and gathers the unread message URLs. It stops after
 * maxInboxPages, at a page that was not saved, or at a page listing a read message. The view loop
 * then fetches each gathered URL into Tmp, listing the page among the uncut pages before its
 * transfer starts, and calls runAfterProcedure after the last. pageEnd judges the end of each
 * transfer for both loops.
 */
#include "MyDeskReceiveStep.h"

#include "comm/CommunicationRun.h"
#include "comm/CookieRotation.h"
#include "comm/MyDeskInboxPage.h"
#include "comm/ProxyArguments.h"
#include "comm/TransferArguments.h"
#include "store/DataFolder.h"
#include "store/ServiceConfiguration.h"
#include "store/UncutPages.h"
#include "uitexts/UiTexts.h"

#include <QFile>

namespace tavrel {

MyDeskReceiveStep::MyDeskReceiveStep(CommunicationRun& run)
    : m_run(run)
{}

void MyDeskReceiveStep::start()
{
    // The read list is cleared here so that URLs gathered by an earlier run are not fetched again.
    m_readList.clear();
    m_readPosition = 0;
    m_inboxPage = 1;
    m_run.showProgress(0);
    runMyDeskMessageInbox();
}

void MyDeskReceiveStep::runMyDeskMessageInbox()
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    m_run.showStatus(uiText(u"MessageJushinbowo") + u' ' + uiText(u"NowDownloadMessage"));
    const QStringList arguments =
        transfer::myDeskInboxArguments(m_inboxPage, c.dataFolder.loginCookiesPath(),
                                       c.dataFolder.nextCookiesPath(), c.configuration.memberHost());
    m_run.startTransfer(c.dataFolder.forumTopPath(), withProxy(arguments, m_run.runData().proxies.http),
                        u"Download : " + arguments.constLast(),
                        [this](int exitStatus) { checkATaskStatusOfMessageInboxProc(exitStatus); });
}

MyDeskReceiveStep::PageEnd MyDeskReceiveStep::pageEnd(const QString& step, int exitStatus,
                                                      const QString& path, const QString& url)
{
    // A stop wins over the exit status: the run ends naming the step, whatever the transfer did.
    if (m_run.isStopped()) {
        m_run.endRunAfterStop(step);
        return PageEnd::RunEnds;
    }
    const QString reason = m_run.transferFailureReason(exitStatus);
    if (reason.isEmpty())
        return PageEnd::Came;
    // An error page is no page to read or cut.
    QFile::remove(path);
    m_run.itemFailed(step, reason);
    if (m_run.failureEndsRun(exitStatus, url)) {
        m_run.endRunEarly();
        return PageEnd::RunEnds;
    }
    return PageEnd::Failed;
}

void MyDeskReceiveStep::checkATaskStatusOfMessageInboxProc(int exitStatus)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    switch (pageEnd(uiText(u"TsushinStepMyDeskInbox").arg(m_inboxPage), exitStatus,
                    c.dataFolder.forumTopPath() + u"/message." + QString::number(m_inboxPage),
                    u"http://" + c.configuration.memberHost() + u"/forum/message/inbox.go")) {
    case PageEnd::RunEnds:
        return;
    case PageEnd::Failed:
        // The unread messages of the inbox pages read so far are still fetched.
        m_readPosition = 0;
        runMyDeskMessageView();
        return;
    case PageEnd::Came:
        break;
    }
    // The cookie files are rotated after each page that came, so the next request sends whatever
    // cookies this page's headers set.
    checkAndExchangeCookieFile(c.dataFolder.loginCookiesPath(), c.dataFolder.nextCookiesPath());
    prepairMyDeskMessageViewRead();
}

void MyDeskReceiveStep::prepairMyDeskMessageViewRead()
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    const QString path = c.dataFolder.forumTopPath() + u"/message." + QString::number(m_inboxPage);
    const MyDeskInboxPage::Result page =
        MyDeskInboxPage::readFile(path, c.configuration.messageInboxMidokuIMGTag(),
                                  c.configuration.messageInboxKidokuIMGTag(), c.configuration.memberHost());
    m_readList.append(page.unreadURLs);
    // A page that was not saved ends the scan.
    if (QFile::exists(path) && m_inboxPage < maxInboxPages && !page.hasReadMessage) {
        ++m_inboxPage;
        runMyDeskMessageInbox();
        return;
    }
    // The unread URLs of the last page read were appended above, so they are fetched too.
    m_readPosition = 0;
    m_run.showProgress(0);
    runMyDeskMessageView();
}

void MyDeskReceiveStep::runMyDeskMessageView()
{
    m_run.showStatus(uiText(u"MessageMyDeskMessageWo") + u' ' + uiText(u"NowDownloadMessage"));
    // With an empty read list, runAfterProcedure follows at once.
    if (m_readPosition >= m_readList.size()) {
        m_run.runAfterProcedure();
        return;
    }
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    const QString url = m_readList.at(m_readPosition);
    // The service marks a message read once its page is fetched, so the page is listed among
    // the pages to cut before that: whatever ends the program then, the next start or run
    // cuts it instead of emptying it from Tmp. The numbers go past those of pages still
    // waiting there.
    const UncutPages uncut(c.dataFolder.tmpPath());
    // The first number is fixed once per view loop and later pages count up from it. Example: with
    // a first free number of 5, the message at position 2 is saved as message.7.
    if (m_readPosition == 0)
        m_firstPageNumber = uncut.firstFreeNumber(u"message");
    QString error;
    // A page that cannot be listed is never fetched; the run ends here instead.
    if (!uncut.add({u"message." + QString::number(pageNumber())}, &error)) {
        m_run.itemFailed(uiText(u"TsushinStepMyDeskMessage").arg(m_readPosition + 1).arg(m_readList.size()),
                         uiText(u"MyDeskPageNotListedReason").arg(error));
        m_run.endRunEarly();
        return;
    }
    const QStringList arguments = transfer::myDeskMessageArguments(
        pageNumber(), url, c.dataFolder.loginCookiesPath(), c.dataFolder.nextCookiesPath());
    m_run.startTransfer(c.dataFolder.tmpPath(), withProxy(arguments, m_run.runData().proxies.http),
                        u"Download : " + url,
                        [this](int exitStatus) { checkATaskStatusOfMessageViewProc(exitStatus); });
}

void MyDeskReceiveStep::checkATaskStatusOfMessageViewProc(int exitStatus)
{
    const CommunicationRun::Collaborators& c = m_run.collaborators();
    switch (pageEnd(uiText(u"TsushinStepMyDeskMessage").arg(m_readPosition + 1).arg(m_readList.size()),
                    exitStatus, c.dataFolder.tmpPath() + u"/message." + QString::number(pageNumber()),
                    m_readList.at(m_readPosition))) {
    case PageEnd::RunEnds:
        return;
    case PageEnd::Failed:
        // A failed message is skipped and the loop moves on to the next one.
        ++m_readPosition;
        runMyDeskMessageView();
        return;
    case PageEnd::Came:
        break;
    }
    checkAndExchangeCookieFile(c.dataFolder.loginCookiesPath(), c.dataFolder.nextCookiesPath());
    ++m_readPosition;
    // Example: with 3 messages, the progress after the first reads 33.3.
    m_run.showProgress(m_readList.isEmpty() ? 0.0 : m_readPosition * 100.0 / double(m_readList.size()));
    runMyDeskMessageView();
}

} // namespace tavrel
