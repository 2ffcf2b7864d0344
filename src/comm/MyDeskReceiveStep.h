#pragma once

// Fetching the unread MyDesk messages: inbox pages (sorted by the service's order 3) into
// ForumTop as "message.<page>", at most three, the scan ending at a page that lists a
// message already read; then every unread message's page into Tmp as "message.<number>",
// listed among the pages to cut before it is fetched, where the log cutting finds it for the
// MyDesk message log. A page that does not come is that page's failure: its answer leaves
// the folder and the run goes on.

#include <QString>
#include <QStringList>

namespace tavrel {

class CommunicationRun;

class MyDeskReceiveStep
{
public:
    static constexpr int maxInboxPages = 3;

    explicit MyDeskReceiveStep(CommunicationRun& run);

    // Empties the read list and fetches inbox page 1.
    void start();
    void runMyDeskMessageInbox();
    void checkATaskStatusOfMessageInboxProc(int exitStatus);
    // Reads the saved inbox page: its unread messages join the read list; the next page is
    // fetched while the page shows no read message, else the message pages follow.
    void prepairMyDeskMessageViewRead();
    // Fetches the message at the read position, or ends the step after the last.
    void runMyDeskMessageView();
    void checkATaskStatusOfMessageViewProc(int exitStatus);

    const QStringList& readList() const { return m_readList; }
    int inboxPageNumber() const { return m_inboxPage; }

private:
    enum class PageEnd
    {
        Came,
        // Recorded as the step's failure; the run goes on.
        Failed,
        // Stopped, or a failure that ends the run: nothing further here.
        RunEnds,
    };
    // How the transfer task of `step` (to `url`, saving to `path`) ended.
    PageEnd pageEnd(const QString& step, int exitStatus, const QString& path, const QString& url);

    CommunicationRun& m_run;
    int m_inboxPage = 1;
    QStringList m_readList;
    int m_readPosition = 0;
    // The number of the first message page saved: pages still waiting in Tmp keep theirs.
    int m_firstPageNumber = 0;
    int pageNumber() const { return m_firstPageNumber + m_readPosition; }
};

} // namespace tavrel
