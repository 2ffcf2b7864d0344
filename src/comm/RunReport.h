#pragma once

// What a communication run did, gathered as it goes: every item that failed (a board or one
// of its pages, a forum top page, a post, a MyDesk page or message) with the reason in words,
// the boards fetched whole, the new messages on their pages, the messages sent, and how the
// run ended. The texts made from it (the summary, one line per failure) are the same for the
// panel's status line, the alert, the system log and the command line.

#include <QList>
#include <QString>

namespace tavrel {

class RunReport
{
public:
    struct Failure
    {
        // The step and its board, page, file or message, as the run names it.
        QString item;
        // Why, in words.
        QString reason;

        bool operator==(const Failure&) const = default;
    };

    enum class Ending
    {
        // Went on to the end (perhaps with failures).
        Finished,
        // A failure made every further request useless: the run logged out and ended there.
        EndedEarly,
        // Stopped by the user.
        Stopped,
    };

    // Most failure lines an alert lists; the rest are counted.
    static constexpr int maxListedFailures = 12;

    void clear() { *this = RunReport(); }

    void addFailure(const QString& item, const QString& reason) { m_failures.append({item, reason}); }
    // A board whose wanted pages all came, with the new messages they hold.
    void addBoardFetched(int newMessages);
    void addMessageSent() { ++m_messagesSent; }
    void setEnding(Ending ending) { m_ending = ending; }

    const QList<Failure>& failures() const { return m_failures; }
    bool hasFailures() const { return !m_failures.isEmpty(); }
    int boardsFetched() const { return m_boardsFetched; }
    int newMessages() const { return m_newMessages; }
    int messagesSent() const { return m_messagesSent; }
    Ending ending() const { return m_ending; }

    // "<item>: <reason>".
    static QString failureLine(const Failure& failure);
    // Why an answer with this HTTP status is no page: "the service answered 500".
    static QString httpReason(int httpStatus);
    // True for an HTTP status that is an error (400 and up).
    static bool isHttpError(int httpStatus) { return httpStatus >= 400; }

    // One line: how the run ended and the counts.
    QString summary() const;
    // The failure lines, one a line: at most maxListedFailures, then how many more.
    QString failureLines() const;
    // The summary, then the failure lines.
    QString summaryWithFailures() const;

private:
    QList<Failure> m_failures;
    int m_boardsFetched = 0;
    int m_newMessages = 0;
    int m_messagesSent = 0;
    Ending m_ending = Ending::Finished;
};

} // namespace tavrel
