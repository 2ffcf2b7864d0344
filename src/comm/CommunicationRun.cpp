/*
 * Drives one communication run as a chain of callbacks: startRun takes the transfer gate and lets
 * pages left uncut be cut. continueRun then reads the settings and goes through the
 * before-procedure, login, board posts or forum tops, MyDesk posts and inbox, logout, the
 * after-procedure and finishRun. Each step starts a task in the single m_currentTask slot and goes
 * on from that task's end handler, so the event loop keeps serving the stop button in between.
 * m_runActive and the gate are taken together in startRun and given back together by finishRun,
 * endRun, the stop methods or a failed settings read. The ID and password sheet restarts a refused
 * run through m_retryMode.
 */
#include "CommunicationRun.h"

#include "comm/BoardPostStep.h"
#include "comm/CommunicationPanel.h"
#include "comm/CookieRotation.h"
#include "comm/FolderCleaning.h"
#include "comm/ForumTopStep.h"
#include "comm/LoginLogout.h"
#include "comm/MyDeskReceiveStep.h"
#include "comm/MyDeskSendStep.h"
#include "comm/ProcedureStep.h"
#include "comm/ReceiveStep.h"
#include "comm/RequestContext.h"
#include "comm/RunPreparation.h"
#include "comm/ServiceAccount.h"
#include "comm/Transfer.h"
#include "comm/TransferFailure.h"
#include "comm/TransferGate.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "store/KeyedAlert.h"
#include "store/OutgoingMessageName.h"
#include "store/Preferences.h"
#include "store/PropertyList.h"
#include "store/ProxyScope.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

#include <utility>

namespace tavrel {

// The send steps get their continuation here: after the board posts the chain goes on with the
// forum tops, after the MyDesk posts with the inbox.
CommunicationRun::CommunicationRun(const Collaborators& collaborators, QObject* parent)
    : QObject(parent)
    , m_c(collaborators)
    , m_loginLogout(std::make_unique<LoginLogout>(*this))
    , m_forumTop(std::make_unique<ForumTopStep>(*this))
    , m_receive(std::make_unique<ReceiveStep>(*this))
    , m_procedures(std::make_unique<ProcedureStep>(*this))
    , m_send(std::make_unique<BoardPostStep>(*this, [this] { prepairForumTopDownload(); }))
    , m_myDeskSend(std::make_unique<MyDeskSendStep>(*this, [this] { prepairMyDeskMessageInbox(); }))
    , m_myDeskReceive(std::make_unique<MyDeskReceiveStep>(*this))
{}

CommunicationRun::~CommunicationRun() = default;

void CommunicationRun::orderFrontTsuushinPanel()
{
    CommunicationPanel& panel = m_c.panel;
    // Only a hidden panel is reset: resetPanel clears the run fields and deletes the cookie files,
    // so a visible panel keeps whatever it is showing.
    if (panel.isPanelVisible()) {
        panel.bringPanelToFront();
        return;
    }
    resetPanel(CommunicationSettingsFolder(m_c.dataFolder.accessPath()).names());
    panel.showPanel();
    // The sheet opens with the panel when the account lacks the ID or the password.
    if (!m_c.account.hasIDAndPassword())
        panel.showIDPasswordSheet(m_c.account.niftyID(), m_c.account.niftyPassword());
}

void CommunicationRun::resetPanel(const QStringList& settingsNames)
{
    CommunicationPanel& panel = m_c.panel;
    // The retry mode is cleared too, so a run refused before the panel closed is not restarted by
    // a later sheet.
    m_receive->reset();
    m_runState = RunState::Idle;
    m_runMode = RunMode::None;
    m_retryMode = RunMode::None;
    resetPanelToIdle();
    // Cookies of an earlier session are removed; deleteCookieFiles also sets the folder to mode
    // 0700 and the files to 0600.
    deleteCookieFiles(m_c.dataFolder.loginCookiesPath(), m_c.dataFolder.nextCookiesPath());
    panel.setSettingsNames(settingsNames);
}

CommunicationRun::UnattendedStart CommunicationRun::startUnattended(const QString& settingsName, RunMode mode)
{
    // m_runActive covers this object's own run, the gate any other communication command; either
    // one makes the start Busy without touching the panel.
    if (m_runActive || m_c.gate.isBusy())
        return UnattendedStart::Busy;
    if (!m_c.account.hasIDAndPassword())
        return UnattendedStart::NoServiceID;
    const QStringList names = CommunicationSettingsFolder(m_c.dataFolder.accessPath()).names();
    if (!names.contains(settingsName))
        return UnattendedStart::NoSuchSettings;
    // The same reset as opening the panel, but without the sheet: the ID and password were already
    // required above.
    resetPanel(names);
    if (!m_c.panel.isPanelVisible())
        m_c.panel.showPanelInBackground();
    m_c.panel.selectSettingsName(settingsName);
    // `unattended` true keeps finishRun from showing an alert that nobody could answer.
    startRun(mode, true);
    return UnattendedStart::Started;
}

void CommunicationRun::resetPanelToIdle(const QString& status)
{
    m_c.panel.setStatusText(status.isEmpty() ? uiText(u"Status") : status);
    m_c.panel.setCommandsEnabled(true);
    m_c.panel.setProgress(0);
}

void CommunicationRun::startRun(RunMode mode, bool unattended)
{
    // Another communication command (a run, the board list download) is still going.
    if (!m_c.gate.tryAcquire()) {
        // Nothing of this run's state has been touched yet, so a busy gate leaves only the beep.
        m_c.alerts.beep();
        return;
    }
    m_runActive = true;
    m_unattended = unattended;
    m_runMode = mode;
    m_report.clear();
    m_lastHttpStatus = 0;
    // Each start gets its own number, and the callback given to cutUncutPages carries it. Example:
    // start 3 waits for the cutting, the user stops and starts again (start 4); the late callback
    // for 3 then returns at once in continueRun.
    const quint64 start = ++m_runStarts;
    // Pages that an earlier log cutting run did not cut go into their logs before anything
    // new is fetched; whatever is still uncut afterwards stays in Tmp.
    if (m_hooks.cutUncutPages && m_hooks.cutUncutPages([this, start] { continueRun(start); }))
        return;
    // No hook, or no pages left uncut: the run goes on at once.
    continueRun(start);
}

void CommunicationRun::continueRun(quint64 start)
{
    // Stopped while the pages were being cut (and perhaps started again since).
    if (start != m_runStarts || !m_runActive)
        return;
    // A settings file that cannot be read ends the start here, giving back the gate taken in
    // startRun; no runEnded is emitted.
    if (!prepairSetteiYomikomi()) {
        m_runActive = false;
        m_c.gate.release();
        return;
    }
    runBeforeProcedure();
}

bool CommunicationRun::prepairSetteiYomikomi()
{
    const QString name = m_c.panel.selectedSettingsName();
    const CommunicationSettingsFolder folder(m_c.dataFolder.accessPath());
    const std::optional<CommunicationSettings> settings = folder.readForRun(name, m_c.alerts);
    // Tmp is emptied even when the settings cannot be read, after the uncut pages had their turn
    // in startRun.
    emptyTmpFolder(m_c.dataFolder.tmpPath());
    if (!settings)
        return false;

    const ProxyArguments proxies = ProxyArguments::forRun(
        *settings, m_c.preferences.get(Pref::IsUseProxyAllAccess), allAccessProxy(m_c.preferences));
    QStringList skipped;
    // Entries that RunPreparation skips come back as lines for the system log.
    m_runData = RunPreparation::runData(*settings, proxies, skipped);
    for (const QString& line : std::as_const(skipped))
        m_c.log.log(line);
    // The board posts are listed once here; this list is what prepairSoushin hands to the send
    // step.
    m_runData.postList = RunPreparation::postList(m_c.dataFolder.postPath());
    // The commands stay disabled until resetPanelToIdle enables them again at one of the run's
    // ends.
    m_c.panel.setCommandsEnabled(false);
    m_c.panel.setProgress(0);
    return true;
}

bool CommunicationRun::openSettingsFile(const QString& path)
{
    if (!PropertyList::readDictionaryFile(path))
        return false;
    orderFrontTsuushinPanel();
    // The result is not checked: when no item has the file's name, the patrol runs with the item
    // already selected.
    m_c.panel.selectSettingsName(QFileInfo(path).fileName());
    tsuushinJunkai();
    return true;
}

void CommunicationRun::runBeforeProcedure()
{
    // The state leaves Idle before the procedure starts, so the stop button terminates the
    // procedure's task; login follows from the procedure's callback.
    m_runState = RunState::BeforeProcedure;
    m_procedures->runBeforeProcedure([this] { startLogin(); });
}

void CommunicationRun::startLogin()
{
    showStatus(uiText(u"LoginMessage"));
    // A failed login has already said why; only the run's end follows.
    m_loginLogout->tsuushinLoginNewDodOvoza([this](bool loggedIn) {
        if (loggedIn)
            prepairSoushin();
        else
            endRunAfterLoginFailure();
    });
}

void CommunicationRun::prepairSoushin()
{
    // A receive-only run skips the posts; otherwise the send step goes on to the forum tops
    // through its constructor continuation.
    if (m_runMode == RunMode::Jushin)
        prepairForumTopDownload();
    else
        m_send->start(m_runData.postList);
}

void CommunicationRun::prepairForumTopDownload()
{
    m_forumTop->prepairForumTopDownload();
}

void CommunicationRun::prepairJushin()
{
    m_receive->prepairJushin();
}

void CommunicationRun::prepairMyDeskMessageSend()
{
    // MyDesk posts go out only when the settings enable MyDesk access and the run is not
    // receive-only; otherwise the chain goes straight on to the inbox.
    if (m_runData.isMyDeskMessageAccess && m_runMode != RunMode::Jushin)
        m_myDeskSend->start(myDeskPostList(m_c.dataFolder.postPath()));
    else
        prepairMyDeskMessageInbox();
}

void CommunicationRun::prepairMyDeskMessageInbox()
{
    // The inbox is read unless the run is send-only; either way the chain ends in
    // runAfterProcedure.
    if (m_runData.isMyDeskMessageAccess && m_runMode != RunMode::Soushin)
        m_myDeskReceive->start();
    else
        runAfterProcedure();
}

void CommunicationRun::runAfterProcedure()
{
    // Logout first, then LoggedOut, then the after-procedure; endRunEarly also arrives here, so an
    // early end still logs out.
    m_loginLogout->logout([this] {
        m_runState = RunState::LoggedOut;
        m_procedures->runAfterProcedure([this] { finishRun(); });
    });
}

void CommunicationRun::finishRun()
{
    const QString summary = m_report.summary();
    m_c.log.log(summary);
    // With failures the panel is kept (shown if hidden) and reset to idle with the summary;
    // without them it closes.
    if (m_report.hasFailures()) {
        // The panel stays with the summary, ready for the next run.
        if (!m_c.panel.isPanelVisible())
            m_c.panel.showPanelInBackground();
        resetPanelToIdle(summary);
        // Nobody is there to answer an alert in a run started on its own: the status line and
        // the system log say it.
        if (!m_unattended) {
            const QStringView title = m_report.ending() == RunReport::Ending::EndedEarly
                                          ? QStringView(u"TsushinFailedAlertTitle")
                                          : QStringView(u"RunFailuresAlertTitle");
            showOkAlertText(m_c.alerts, title, m_report.summaryWithFailures());
        }
    } else {
        m_c.panel.setStatusText(summary);
        m_c.panel.closePanel();
    }
    // The run is over and the gate free before the log-cutting hook runs and runEnded(true) is
    // emitted.
    m_runActive = false;
    m_c.gate.release();
    if (m_hooks.cutTempLog)
        m_hooks.cutTempLog();
    emit runEnded(true);
}

void CommunicationRun::tsuushinStopAccess()
{
    if (!m_runActive) {
        stopAndClosePanel();
        return;
    }
    // Terminating the task makes its end handler run later; that handler finds the state Stopped
    // and ends the run through endRunAfterStop.
    if (m_runState != RunState::Idle && isTransferRunning())
        m_currentTask->terminate();
    // A pending post interval would send again after the stop.
    m_send->cancelInterval();
    m_myDeskSend->cancelInterval();
    m_runState = RunState::Stopped;
    // Clearing the retry mode keeps a later sheet from restarting the stopped run.
    m_retryMode = RunMode::None;
    // Nothing is running whose end could finish the run (a post interval, the cutting of
    // pages left uncut): it ends here.
    if (!m_currentTask) {
        m_report.setEnding(RunReport::Ending::Stopped);
        const QString summary = m_report.summary();
        m_c.log.log(summary);
        resetPanelToIdle(summary);
        m_runActive = false;
        m_c.gate.release();
        emit runEnded(false);
    }
}

void CommunicationRun::stopAndClosePanel()
{
    // The same stop as tsuushinStopAccess, but the panel closes and no summary is logged; a
    // running task's handler still ends the run.
    if (m_runState != RunState::Idle && isTransferRunning())
        m_currentTask->terminate();
    m_send->cancelInterval();
    m_myDeskSend->cancelInterval();
    m_runState = RunState::Stopped;
    m_retryMode = RunMode::None;
    m_c.panel.closePanel();
    if (m_runActive && !m_currentTask) {
        m_runActive = false;
        m_c.gate.release();
        emit runEnded(false);
    }
}

void CommunicationRun::tsuushinSetNiftyIDPasswordForKeychain(const QString& niftyID,
                                                             const QString& niftyPassword)
{
    const bool stored = m_c.account.setNiftyIDAndPassword(niftyID, niftyPassword);
    // Code 0: the values are stored first, then the sheet closes and a refused run starts again.
    inputNiftyIDPasswordSheetDidEnd(0);
    // Without a working keyring the values last only until the program quits: the user
    // hears it once, not at every save.
    if (!stored && m_c.account.takeKeychainFailureNotice())
        showOkAlert(m_c.alerts, u"KeychainNotSavedTitle", u"KeychainNotSavedMessage");
}

void CommunicationRun::tsuushinSetNiftyIDPasswordForTemp(const QString& niftyID, const QString& niftyPassword)
{
    m_c.account.setNiftyIDAndPasswordForTemp(niftyID, niftyPassword);
    inputNiftyIDPasswordSheetDidEnd(1);
}

void CommunicationRun::tsuushinCancelNiftyIDPassword()
{
    inputNiftyIDPasswordSheetDidEnd(2);
}

void CommunicationRun::inputNiftyIDPasswordSheetDidEnd(int returnCode)
{
    m_c.panel.closeIDPasswordSheet();
    if (returnCode == 2) {
        stopAndClosePanel();
        return;
    }
    // std::exchange clears the retry mode before startRun, so one refused run is restarted at most
    // once.
    const RunMode retry = std::exchange(m_retryMode, RunMode::None);
    if (retry != RunMode::None)
        startRun(retry);
}

void CommunicationRun::askIDPasswordAgain(RunMode mode)
{
    // The refused password is no use any more; without it the panel asks for both.
    m_c.account.setNiftyIDAndPasswordForTemp(m_c.account.niftyID(), QString());
    // A hidden panel gets the sheet from orderFrontTsuushinPanel, since the password is now empty;
    // a visible one is only brought forward there, so the sheet is shown here.
    const bool wasVisible = m_c.panel.isPanelVisible();
    orderFrontTsuushinPanel();
    if (wasVisible)
        m_c.panel.showIDPasswordSheet(m_c.account.niftyID(), QString());
    // Set last: orderFrontTsuushinPanel on a hidden panel calls resetPanel, which clears
    // m_retryMode.
    m_retryMode = mode;
}

void CommunicationRun::startTransfer(const QString& workingDirectory, const QStringList& arguments,
                                     const QString& logLine, EndHandler handler)
{
    startTask(m_c.transfers.create(), workingDirectory, arguments, logLine, std::move(handler));
}

void CommunicationRun::startTask(std::unique_ptr<Transfer> task, const QString& workingDirectory,
                                 const QStringList& arguments, const QString& logLine, EndHandler handler)
{
    // One task at a time: the slot must be empty, so a step starts its next task only from the
    // previous task's end handler.
    Q_ASSERT(!m_currentTask);
    m_currentTask = std::move(task);
    connect(m_currentTask.get(), &Transfer::ended, this,
            [this, handler = std::move(handler)](int exitStatus) {
                // The status is read while the task still exists; transferFailureReason and the
                // steps use it afterwards.
                m_lastHttpStatus = m_currentTask->httpStatus();
                // The task emitting this is released once its signal has returned.
                m_currentTask.release()->deleteLater();
                // The slot is already empty here, so the handler can start the next task.
                handler(exitStatus);
            });
    if (!logLine.isEmpty())
        m_c.log.log(logLine);
    m_currentTask->start(workingDirectory, arguments);
}

RequestContext CommunicationRun::requestContext() const
{
    return RequestContext::of(m_c.dataFolder, m_c.account, m_c.configuration);
}

bool CommunicationRun::isTransferRunning() const
{
    return m_currentTask && m_currentTask->isRunning();
}

QString CommunicationRun::transferFailureReason(int exitStatus) const
{
    // Under "-f" an HTTP error ends the client with 22; the status says which.
    if (exitStatus != 0 && !(exitStatus == 22 && RunReport::isHttpError(m_lastHttpStatus)))
        return TransferFailure::curlReason(exitStatus);
    // Exit 0 with an HTTP error status still counts as a failure.
    if (RunReport::isHttpError(m_lastHttpStatus))
        return RunReport::httpReason(m_lastHttpStatus);
    return {};
}

void CommunicationRun::itemFailed(const QString& item, const QString& reason)
{
    m_report.addFailure(item, reason);
    m_c.log.log(RunReport::failureLine({item, reason}));
}

bool CommunicationRun::failureEndsRun(int exitStatus, const QString& url) const
{
    // Whether the failure ends the run also depends on whether the URL belongs to the service's
    // hosts.
    return TransferFailure::endsRun(exitStatus, requestContext().hosts.isServiceUrl(url));
}

void CommunicationRun::endRunEarly()
{
    // The post intervals are cancelled so nothing more is sent; the chain jumps to logout and the
    // after-procedure, which reach finishRun with the EndedEarly ending.
    m_report.setEnding(RunReport::Ending::EndedEarly);
    m_send->cancelInterval();
    m_myDeskSend->cancelInterval();
    runAfterProcedure();
}

void CommunicationRun::endRunAfterStop(const QString& step)
{
    m_report.setEnding(RunReport::Ending::Stopped);
    const QString summary = m_report.summary();
    m_c.log.log(summary);
    resetPanelToIdle(summary);
    QString message = TransferFailure::message(step, -1, true);
    // The failures recorded before the stop follow the message, one per line.
    if (m_report.hasFailures())
        message += u'\n' + m_report.failureLines();
    showOkAlertText(m_c.alerts, TransferFailure::titleKey(true), message);
    m_runState = RunState::Idle;
    // No logout and no after-procedure here; endRun gives back the gate and emits runEnded(false).
    endRun();
}

void CommunicationRun::endRunWithAlert(QStringView titleKey, const QString& message)
{
    // The panel behind the alert already shows its idle state; the run ends once the alert
    // is answered.
    resetPanelToIdle();
    showOkAlertText(m_c.alerts, titleKey, message);
    m_runState = RunState::Idle;
    endRun();
}

void CommunicationRun::endRunAfterLoginFailure()
{
    m_runState = RunState::Idle;
    resetPanelToIdle();
    endRun();
}

void CommunicationRun::endRun()
{
    // A second end path, after a stop or an alert, returns here without giving back the gate
    // again.
    if (!m_runActive)
        return;
    m_runActive = false;
    m_c.gate.release();
    emit runEnded(false);
}

void CommunicationRun::showStatus(const QString& text)
{
    m_c.panel.setStatusText(text);
}

void CommunicationRun::showProgress(double percent)
{
    m_c.panel.setProgress(percent);
}

} // namespace tavrel
