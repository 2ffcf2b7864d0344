#include "CommandLinePatrol.h"

#include "app/logcut/LogCutRun.h"
#include "comm/CommunicationRun.h"
#include "store/DataFolder.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

CommandLinePatrol::CommandLinePatrol(const Collaborators& collaborators, QObject* parent)
    : QObject(parent)
    , m_with(collaborators)
    , m_alerts(collaborators.alerts)
    , m_panel(collaborators.printLine)
    , m_sheet(collaborators.printLine)
    , m_headers(collaborators.dataFolder)
{
    m_run = std::make_unique<CommunicationRun>(CommunicationRun::Collaborators{
        m_with.dataFolder,
        m_with.account,
        m_with.configuration,
        m_with.preferences,
        m_alerts,
        m_with.log,
        m_panel,
        m_headers,
        m_with.transfers,
        m_gate,
        m_urlEncoder,
    });
    // No board is shown, so there is nothing to save before the files change or to rebuild
    // after.
    m_logCut = std::make_unique<LogCutRun>(LogCutRun::Collaborators{
        m_with.dataFolder,
        m_with.preferences,
        m_with.configuration,
        m_alerts,
        m_with.log,
        m_sheet,
        m_with.cutterProgram,
        {},
        {},
    });
    m_run->setStepHooks(
        {[this] { m_logCut->cutTempLog(); },
         [this](std::function<void()> done) { return m_logCut->cutUncutPages(std::move(done)); }});
    connect(m_run.get(), &CommunicationRun::runEnded, this, &CommandLinePatrol::runEnded);
    connect(m_logCut.get(), &LogCutRun::logCutEnded, this, [this] {
        // The cutting after a completed patrol ends the program; the one of the pages an
        // earlier run left uncut, before the patrol, does not.
        if (!m_run->isRunActive())
            finish(completedExitCode());
    });
}

CommandLinePatrol::~CommandLinePatrol() = default;

void CommandLinePatrol::start(const QString& settingsName, RunMode mode)
{
    switch (m_run->startUnattended(settingsName, mode)) {
    case CommunicationRun::UnattendedStart::Started:
        return;
    case CommunicationRun::UnattendedStart::NoServiceID:
        m_with.printError(uiText(u"CommandLinePatrolNoServiceID"));
        break;
    case CommunicationRun::UnattendedStart::NoSuchSettings:
        m_with.printError(
            uiText(u"CommandLinePatrolNoSettings").arg(settingsName, m_with.dataFolder.accessPath()));
        break;
    case CommunicationRun::UnattendedStart::Busy:
        break;
    }
    finish(NotSetUp);
}

void CommandLinePatrol::runEnded(bool completed)
{
    if (!completed) {
        finish(Failed);
        return;
    }
    // The log cutting has started; an empty Tmp may have ended it already.
    if (!m_logCut->isRunning())
        finish(completedExitCode());
}

int CommandLinePatrol::completedExitCode() const
{
    if (m_alerts.count > 0)
        return Failed;
    return m_run->report().hasFailures() ? FinishedWithFailures : Succeeded;
}

void CommandLinePatrol::finish(int exitCode)
{
    if (m_finished)
        return;
    m_finished = true;
    // A run may end first and alert right after (a failed login does): the end is told once
    // the event loop has finished with it, so every message comes before it.
    QMetaObject::invokeMethod(
        this, [this, exitCode] { emit finished(exitCode); }, Qt::QueuedConnection);
}

} // namespace tavrel
