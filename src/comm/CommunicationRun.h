#pragma once

// A communication run (patrol, receive only, send only) driven from the communication panel:
// the run state and mode, the run data, the one transfer task slot, the stop button, the ID
// and password sheet, and the chain of steps, each started by the end of the previous
// transfer task on the event loop. Login and logout run as transfer tasks in the slot too,
// so the event loop keeps serving (the stop button answers) while the run waits for them.
//
// Each step lives in its own class (procedures, sending, forum tops, receiving, MyDesk); the
// log cutting, which the window starts, is given as a hook.
//
// A failed board, page, post or MyDesk item is that item's failure: the step records it in
// the run's report (RunReport) and the run goes on. Only a failure that makes every further
// request useless ends the run early, which then still logs out. At its end the run shows
// the report's summary in the panel's status line and the system log; when something failed
// the panel stays open, and a run started by hand also lists the failures in an alert.

#include "comm/RunData.h"
#include "comm/RunReport.h"
#include "comm/RunState.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

namespace tavrel {

class AlertPanel;
class BoardHeaderSource;
class BoardPostStep;
class CommunicationPanel;
class DataFolder;
class ForumTopStep;
class LoginLogout;
class MyDeskReceiveStep;
class MyDeskSendStep;
class MyURLEncoder;
class Preferences;
class ProcedureStep;
class ReceiveStep;
struct RequestContext;
class ServiceAccount;
class ServiceConfiguration;
class SystemLog;
class Transfer;
class TransferFactory;
class TransferGate;

class CommunicationRun : public QObject
{
    Q_OBJECT

public:
    struct Collaborators
    {
        const DataFolder& dataFolder;
        ServiceAccount& account;
        const ServiceConfiguration& configuration;
        const Preferences& preferences;
        AlertPanel& alerts;
        SystemLog& log;
        CommunicationPanel& panel;
        const BoardHeaderSource& boardHeaders;
        TransferFactory& transfers;
        TransferGate& gate;
        const MyURLEncoder& urlEncoder;
    };

    struct StepHooks
    {
        // The log integration, called last when a run went through.
        std::function<void()> cutTempLog;
        // Cuts the pages an earlier log cutting run left uncut, before the run empties Tmp:
        // false when there are none; otherwise `done` is called once the cutting has ended.
        std::function<bool(std::function<void()> done)> cutUncutPages = {};
    };

    explicit CommunicationRun(const Collaborators& collaborators, QObject* parent = nullptr);
    ~CommunicationRun() override;

    void setStepHooks(StepHooks hooks) { m_hooks = std::move(hooks); }

    // The panel's commands.
    void orderFrontTsuushinPanel();
    void tsuushinJunkai() { startRun(RunMode::Junkai); }
    void tsuushinJushin() { startRun(RunMode::Jushin); }
    void tsuushinSoushin() { startRun(RunMode::Soushin); }
    // The stop button: terminates the running transfer task (its completion handler then
    // ends the run, see endRunAfterStop), cancels a pending post interval and sets the run
    // state to stopped. During a run the panel stays and says that the run was stopped;
    // without one the button closes the panel.
    void tsuushinStopAccess();
    // The same stop, closing the panel in any case: the ID and password sheet cancelled, a
    // login that failed.
    void stopAndClosePanel();
    // A run nobody started by hand (the timed patrol, the command-line patrol): the panel is
    // made ready as on opening, but without the ID and password sheet and, when hidden, shown
    // without taking the focus; then the settings of that name run in `mode`. Nothing starts
    // while another communication command is going on, without a service ID, or without
    // settings of that name.
    enum class UnattendedStart
    {
        Started,
        Busy,
        NoServiceID,
        NoSuchSettings,
    };
    UnattendedStart startUnattended(const QString& settingsName, RunMode mode);
    // A settings file opened from outside: when it is a property-list dictionary, opens the
    // panel, selects the settings of the same name and starts a patrol; false otherwise.
    bool openSettingsFile(const QString& path);

    // The ID and password sheet's buttons and its end (codes 0 keychain, 1 temporary,
    // 2 cancel; cancel stops as the stop button does).
    void tsuushinSetNiftyIDPasswordForKeychain(const QString& niftyID, const QString& niftyPassword);
    void tsuushinSetNiftyIDPasswordForTemp(const QString& niftyID, const QString& niftyPassword);
    void tsuushinCancelNiftyIDPassword();
    void inputNiftyIDPasswordSheetDidEnd(int returnCode);

    // Reads the selected settings file into the run data, empties Tmp and lists the posts;
    // false (after the alert) when the file cannot be read.
    bool prepairSetteiYomikomi();

    // The chain, in order.
    void runBeforeProcedure();
    void startLogin();
    void prepairSoushin();
    void prepairForumTopDownload();
    void prepairJushin();
    void prepairMyDeskMessageSend();
    void prepairMyDeskMessageInbox();
    void runAfterProcedure();

    RunState runState() const { return m_runState; }
    void setRunState(RunState state) { m_runState = state; }
    RunMode runMode() const { return m_runMode; }
    bool isStopped() const { return m_runState == RunState::Stopped; }
    // From a run command until the run has ended.
    bool isRunActive() const { return m_runActive; }
    // True while a run started by startUnattended goes on: nobody is there to answer a sheet.
    bool isUnattended() const { return m_unattended; }
    RunData& runData() { return m_runData; }
    const RunData& runData() const { return m_runData; }
    const Collaborators& collaborators() const { return m_c; }
    ReceiveStep& receiveStep() { return *m_receive; }
    ForumTopStep& forumTopStep() { return *m_forumTop; }
    LoginLogout& loginLogout() { return *m_loginLogout; }
    BoardPostStep& sendStep() { return *m_send; }
    MyDeskSendStep& myDeskSendStep() { return *m_myDeskSend; }
    // The cookie files, the service ID and the service's texts and hosts, as the request
    // builders take them.
    RequestContext requestContext() const;
    MyDeskReceiveStep& myDeskReceiveStep() { return *m_myDeskReceive; }

    // Starts a transfer task in the slot: the line is logged, the task launched, and when it
    // ends the slot is cleared before `handler` gets the exit status.
    using EndHandler = std::function<void(int exitStatus)>;
    void startTransfer(const QString& workingDirectory, const QStringList& arguments, const QString& logLine,
                       EndHandler handler);
    // The same with a task made elsewhere (the before-procedure).
    void startTask(std::unique_ptr<Transfer> task, const QString& workingDirectory,
                   const QStringList& arguments, const QString& logLine, EndHandler handler);
    bool isTransferRunning() const;

    // What the run did so far; cleared when a run starts.
    RunReport& report() { return m_report; }
    const RunReport& report() const { return m_report; }
    // The HTTP status of the answer of the transfer task that ended last, 0 when not known.
    int lastHttpStatus() const { return m_lastHttpStatus; }
    // Why the transfer task that ended last with `exitStatus` brought no good answer: what
    // curl's status means, or the HTTP error the service answered with; empty when it went
    // through.
    QString transferFailureReason(int exitStatus) const;
    // Records that `item` (the step with its board, page, file or message) failed and why,
    // in the report and the system log.
    void itemFailed(const QString& item, const QString& reason);
    // True when a request to `url` that ended with `exitStatus` makes every further request
    // of the run useless (TransferFailure::endsRun).
    bool failureEndsRun(int exitStatus, const QString& url) const;
    // Ends the run after such a failure (already recorded): nothing further is fetched or
    // sent, but the run logs out, runs the after-procedure and cuts what came.
    void endRunEarly();
    // Ends the run after the stop button ended the transfer task of `step` (a text naming
    // the step and its board, file or page): the panel, back in its idle state, says the run
    // was stopped, and the alert says which step (with the failures before it). Nothing is
    // cut and no logout is sent.
    void endRunAfterStop(const QString& step);
    // Ends the run after a failure: the alert with "OK", run state idle, nothing further is
    // started, and the panel, open or not, back in its idle state.
    void endRunWithAlert(QStringView titleKey, const QString& message);
    // Ends the run: run state idle, the gate released.
    void endRun();
    // Ends the run after a login that failed (and said why): run state idle, the panel in
    // its idle state.
    void endRunAfterLoginFailure();

    // After a login the service refused: opens the panel with the ID and password sheet,
    // the ID filled in; when the sheet gives new values, the run of `mode` starts again.
    void askIDPasswordAgain(RunMode mode);

    // Status text and progress of the panel.
    void showStatus(const QString& text);
    void showProgress(double percent);

signals:
    // The run has ended: `completed` when it went through to the log cutting.
    void runEnded(bool completed);

private:
    // The opening state of the panel and the run: status "Status", commands enabled, no
    // cookies, the pop-up filled, progress 0.
    void resetPanel(const QStringList& settingsNames);
    void startRun(RunMode mode, bool unattended = false);
    // The panel as it is when it opens: status "Status" (or `status`), progress 0, the
    // commands enabled.
    void resetPanelToIdle(const QString& status = QString());
    // The run after the pages left uncut are cut (`start` tells which run start it belongs to).
    void continueRun(quint64 start);
    void finishRun();

    Collaborators m_c;
    StepHooks m_hooks;
    RunState m_runState = RunState::Idle;
    RunMode m_runMode = RunMode::None;
    // The run to start again once the ID and password sheet gives new values.
    RunMode m_retryMode = RunMode::None;
    bool m_runActive = false;
    bool m_unattended = false;
    // Counts run starts, so that a start given up meanwhile is not continued.
    quint64 m_runStarts = 0;
    RunData m_runData;
    RunReport m_report;
    int m_lastHttpStatus = 0;
    std::unique_ptr<Transfer> m_currentTask;
    std::unique_ptr<LoginLogout> m_loginLogout;
    std::unique_ptr<ForumTopStep> m_forumTop;
    std::unique_ptr<ReceiveStep> m_receive;
    std::unique_ptr<ProcedureStep> m_procedures;
    std::unique_ptr<BoardPostStep> m_send;
    std::unique_ptr<MyDeskSendStep> m_myDeskSend;
    std::unique_ptr<MyDeskReceiveStep> m_myDeskReceive;
};

} // namespace tavrel
