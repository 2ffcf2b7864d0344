#include "TimedPatrol.h"

#include "app/logcut/LogCutRun.h"
#include "app/unattended/IntervalTimer.h"
#include "app/unattended/UnattendedAlerts.h"
#include "comm/CommunicationPanel.h"
#include "comm/ServiceAccount.h"
#include "comm/TransferGate.h"
#include "platform/SystemLog.h"
#include "store/Preferences.h"
#include "uitexts/UiTexts.h"

#include <QCryptographicHash>

#include <algorithm>

namespace tavrel {

namespace {

RunMode modeOf(int stored)
{
    switch (stored) {
    case 2:
        return RunMode::Jushin;
    case 3:
        return RunMode::Soushin;
    default:
        return RunMode::Junkai;
    }
}

} // namespace

TimedPatrol::TimedPatrol(const Collaborators& collaborators, QObject* parent)
    : QObject(parent)
    , m_with(collaborators)
{
    m_with.timer.setTimeoutHandler([this] { tick(); });
    connect(&m_with.run, &CommunicationRun::runEnded, this, [this](bool completed) {
        if (m_running)
            runEnded(completed);
    });
    connect(&m_with.logCut, &LogCutRun::logCutEnded, this, [this] {
        // The cutting of pages an earlier run left, before the patrol itself, ends nothing.
        if (m_running && !m_with.run.isRunActive())
            finishRun();
    });
}

TimedPatrol::~TimedPatrol()
{
    m_with.timer.setTimeoutHandler({});
    if (m_running)
        m_with.alerts.stopDiverting();
}

void TimedPatrol::applyPreferences()
{
    const Preferences& p = m_with.preferences;
    if (!p.get(Pref::IsTimedJunkai) || p.get(Pref::TimedJunkaiSetteiName).isEmpty()) {
        m_with.timer.stop();
        return;
    }
    const int minutes = std::clamp(p.get(Pref::TimedJunkaiInterval), 1, maxInterval);
    const std::chrono::milliseconds interval = m_with.minute * minutes;
    // Saving the same values again leaves the turn where it is.
    if (!m_with.timer.isActive() || m_with.timer.interval() != interval)
        m_with.timer.start(interval);
}

bool TimedPatrol::isScheduled() const
{
    return m_with.timer.isActive();
}

QString TimedPatrol::busyReason() const
{
    if (m_running || m_with.run.isRunActive() || m_with.run.collaborators().gate.isBusy())
        return QStringLiteral("a patrol or another communication is running");
    if (m_with.logCut.isRunning())
        return QStringLiteral("the log cutting is running");
    return m_with.otherWork ? m_with.otherWork() : QString();
}

void TimedPatrol::tick()
{
    const Preferences& p = m_with.preferences;
    if (!p.get(Pref::IsTimedJunkai)) {
        m_with.timer.stop();
        return;
    }
    if (const QString reason = busyReason(); !reason.isEmpty()) {
        m_with.log.log(u"Timed patrol waits: " + reason);
        emit turnSkipped(reason);
        return;
    }
    if (!m_refused.isEmpty() && credentials() == m_refused) {
        const QString id = m_with.run.collaborators().account.niftyID();
        reportText(uiText(u"TimedJunkaiProblem")
                       .arg(uiText(u"LoginRefusedTitle"), uiText(u"LoginRefusedMessage").arg(id)));
        emit turnSkipped(QStringLiteral("the service refused the ID and password"));
        return;
    }
    m_refused.clear();

    const QString name = p.get(Pref::TimedJunkaiSetteiName);
    m_running = true;
    m_problems = 0;
    m_lastProblem.clear();
    m_with.alerts.divertTo([this](const AlertRequest& request) { report(request); });
    switch (m_with.run.startUnattended(name, modeOf(p.get(Pref::TimedJunkaiMode)))) {
    case CommunicationRun::UnattendedStart::Started:
        m_with.log.log(u"Timed patrol : " + name);
        emit runStarted();
        return;
    case CommunicationRun::UnattendedStart::NoServiceID:
        reportText(uiText(u"TimedJunkaiNoServiceID"));
        break;
    case CommunicationRun::UnattendedStart::NoSuchSettings:
        reportText(uiText(u"TimedJunkaiNoSettings").arg(name));
        break;
    case CommunicationRun::UnattendedStart::Busy:
        break;
    }
    m_running = false;
    m_with.alerts.stopDiverting();
    emit turnSkipped(m_lastProblem);
}

void TimedPatrol::runEnded(bool completed)
{
    // The run said what failed in the status line and the system log; the summary stays in
    // view after the log cutting.
    if (const RunReport& report = m_with.run.report(); report.hasFailures()) {
        ++m_problems;
        m_lastProblem = report.summary();
    }
    // A completed run has started its log cutting; an empty Tmp may have ended it already.
    if (!completed || !m_with.logCut.isRunning())
        finishRun();
}

void TimedPatrol::finishRun()
{
    // A run may end first and alert right after (a failed login does): the alerts stay
    // diverted until the event loop has finished with the end.
    if (m_finishing)
        return;
    m_finishing = true;
    QMetaObject::invokeMethod(this, &TimedPatrol::finishNow, Qt::QueuedConnection);
}

void TimedPatrol::finishNow()
{
    m_finishing = false;
    if (!m_running)
        return;
    m_running = false;
    m_with.alerts.stopDiverting();
    if (m_problems > 0) {
        // The run closed the panel, or wrote other texts over the problem: it stays in view.
        CommunicationPanel& panel = m_with.run.collaborators().panel;
        if (!panel.isPanelVisible())
            panel.showPanelInBackground();
        panel.setStatusText(m_lastProblem);
    }
    emit runFinished(m_problems == 0);
}

void TimedPatrol::report(const AlertRequest& request)
{
    if (request.title == uiText(u"LoginRefusedTitle"))
        m_refused = credentials();
    reportText(uiText(u"TimedJunkaiProblem").arg(request.title, request.message));
}

void TimedPatrol::reportText(const QString& text)
{
    ++m_problems;
    m_lastProblem = text;
    m_with.log.log(text);
    CommunicationPanel& panel = m_with.run.collaborators().panel;
    if (!panel.isPanelVisible())
        panel.showPanelInBackground();
    panel.setStatusText(text);
}

QString TimedPatrol::credentials() const
{
    // Only a digest is kept of what the service refused.
    const ServiceAccount& account = m_with.run.collaborators().account;
    const QByteArray both = account.niftyID().toUtf8() + '\0' + account.niftyPassword().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(both, QCryptographicHash::Sha256).toHex());
}

} // namespace tavrel
