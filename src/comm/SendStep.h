#pragma once

// Sending queued outgoing messages of a run, one file per transfer task in name order; the
// board posts (BoardPostStep) and the MyDesk messages (MyDeskSendStep) differ only in the
// request a file makes. A file that gives no request is skipped and stays in Post; a sent
// file moves to SentMessages after the cookies are rotated. Two files of the same forum (the
// same name without extension; every MyDesk file shares "message") are separated by the
// post interval, a one-shot timer that the stop button cancels.
//
// An old-style board or the MyDesk form answers an expired login with an HTTP error (exit
// status 22): nothing was stored, so the login is renewed and the same file is sent once
// more. A file refused again, one the client could not send, one answered with an HTTP error
// and one that gives no request is that file's failure: it stays in Post for a later run, the
// run's report says why, and sending goes on.

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace tavrel {

class CommunicationRun;

class SendStep
{
public:
    // `done` continues the run once every file has been handled.
    SendStep(CommunicationRun& run, std::function<void()> done);
    virtual ~SendStep();

    SendStep(const SendStep&) = delete;
    SendStep& operator=(const SendStep&) = delete;

    // Sends the files of `paths` (full paths, in the order to send), from the first.
    void start(const QStringList& paths);
    // Sends the file at the current position, skipping those without a request, or ends the
    // step after the last.
    void runProc();
    // End of one send.
    void checkATaskStatus(int exitStatus);
    // Cancels a pending post interval; nothing is sent any more from it.
    void cancelInterval() { m_interval.stop(); }

    bool isWaitingForInterval() const { return m_interval.isActive(); }
    int position() const { return m_position; }
    const QStringList& list() const { return m_list; }

protected:
    // The request for the file at `path`, proxy not yet inserted, URL last; nothing when the
    // file cannot be sent, and then `why` says why.
    virtual std::optional<QStringList> requestFor(const QString& path, QString& why) const = 0;
    // Called at every pass over the list, before anything is sent.
    virtual void enterProc() {}
    // The step as a failure alert names it, for the file `fileName`.
    virtual QString stepText(const QString& fileName) const = 0;

    CommunicationRun& m_run;

private:
    void launch(const QStringList& arguments);
    void sent();
    // The posted file's failure: recorded; then the next file, or the end of the run when
    // the failure makes further requests useless.
    void failed(const QString& reason, int exitStatus);
    void renewLoginAndResend();
    void goOn();
    void showProgress();

    std::function<void()> m_done;
    QStringList m_list;
    int m_position = 0;
    QString m_postedFile;
    QString m_postedURL;
    // The posted file was already sent again after a renewed login.
    bool m_resent = false;
    QTimer m_interval;
};

} // namespace tavrel
