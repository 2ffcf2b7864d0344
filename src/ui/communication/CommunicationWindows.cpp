/*
 * Builds the communication machinery and wires it together in a fixed order, because each later
 * object takes references to earlier ones. The alerts wrapper, header source, panel and sheet are
 * made first, then the patrol run with the panel as its display, then the log cutting run. The two
 * runs are hooked together and the panel's signals are connected to the run. The timed patrol
 * comes last, over both runs and the timer. The timed patrol's dialog is made on first request,
 * and every request reloads it with the current settings names.
 */
#include "ui/communication/CommunicationWindows.h"

#include "app/logcut/LogCutRun.h"
#include "app/unattended/TimedPatrol.h"
#include "app/unattended/UnattendedAlerts.h"
#include "comm/CommunicationRun.h"
#include "comm/WarehouseHeaderSource.h"
#include "store/CommunicationSettingsFolder.h"
#include "store/DataFolder.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/logcut/LogCutSheet.h"
#include "ui/unattended/TimedPatrolBox.h"
#include "ui/unattended/TimedPatrolDialog.h"

namespace tavrel {

CommunicationWindows::CommunicationWindows(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_with(setup)
    , m_alerts(std::make_unique<UnattendedAlerts>(setup.alerts))
    , m_headerSource(std::make_unique<WarehouseHeaderSource>(setup.dataFolder))
    , m_panel(new CommunicationPanelWindow(setup.mainWindow))
    , m_sheet(new LogCutSheet(setup.mainWindow))
{
    // The run gets references to members declared before m_run: the transfers, the gate and the
    // URL encoder. Members are destroyed in reverse order, so these outlive the run.
    m_run = std::make_unique<CommunicationRun>(CommunicationRun::Collaborators{
        setup.dataFolder,
        setup.account,
        setup.configuration,
        setup.preferences,
        *m_alerts,
        setup.log,
        *m_panel,
        *m_headerSource,
        m_transfers,
        m_gate,
        m_urlEncoder,
    });
    // The first hook runs before the files change and the second after. m_place carries the
    // reader's place from one hook to the other.
    m_logCut = std::make_unique<LogCutRun>(LogCutRun::Collaborators{
        setup.dataFolder,
        setup.preferences,
        setup.configuration,
        *m_alerts,
        setup.log,
        *m_sheet,
        setup.cutterProgram,
        // A timed run's log cutting puts the reader back where they were.
        [this] {
            // m_timed is tested for null because it is made only at the end of this constructor.
            // Outside a timed run the place is cleared, so a place recorded earlier is never
            // restored.
            if (m_timed && m_timed->isRunning() && m_with.browser)
                m_place = BoardPlace::of(*m_with.browser);
            else
                m_place = {};
            if (m_with.saveAndDeselectBoard)
                m_with.saveAndDeselectBoard();
        },
        [this] {
            // The table is rebuilt before the place is restored, so the restore works on the new
            // table. m_place is then emptied for the next run.
            if (m_with.makeTableNow)
                m_with.makeTableNow();
            if (m_with.browser)
                m_place.restoreIn(*m_with.browser);
            m_place = {};
        },
    });
    // The run calls these at its steps and the log cutting run does the work. The second hook
    // passes `done` through and returns its result to the run.
    m_run->setStepHooks(
        {[this] { m_logCut->cutTempLog(); },
         [this](std::function<void()> done) { return m_logCut->cutUncutPages(std::move(done)); }});

    CommunicationRun* run = m_run.get();
    CommunicationPanelWindow* panel = m_panel;
    connect(panel, &CommunicationPanelWindow::junkaiClicked, run, &CommunicationRun::tsuushinJunkai);
    connect(panel, &CommunicationPanelWindow::jushinClicked, run, &CommunicationRun::tsuushinJushin);
    connect(panel, &CommunicationPanelWindow::soushinClicked, run, &CommunicationRun::tsuushinSoushin);
    connect(panel, &CommunicationPanelWindow::stopClicked, run, &CommunicationRun::tsuushinStopAccess);
    connect(panel, &CommunicationPanelWindow::idPasswordForKeychain, run,
            &CommunicationRun::tsuushinSetNiftyIDPasswordForKeychain);
    connect(panel, &CommunicationPanelWindow::idPasswordForTemp, run,
            &CommunicationRun::tsuushinSetNiftyIDPasswordForTemp);
    connect(panel, &CommunicationPanelWindow::idPasswordCancelled, run,
            &CommunicationRun::tsuushinCancelNiftyIDPassword);
    // The sheet's stop button stops only the log cutting run, not the patrol.
    connect(m_sheet, &LogCutSheet::stopClicked, m_logCut.get(), &LogCutRun::stopLogCut);

    m_timed = std::make_unique<TimedPatrol>(TimedPatrol::Collaborators{
        setup.preferences,
        *m_run,
        *m_logCut,
        *m_alerts,
        setup.log,
        m_timer,
        setup.otherWork,
        setup.timedPatrolMinute,
    });
    // Applies the stored preferences once, right when the windows are made.
    m_timed->applyPreferences();
}

CommunicationWindows::~CommunicationWindows() = default;

bool CommunicationWindows::isBusy() const
{
    // The gate counts as busy on its own, since every communication command shares it.
    return m_run->isRunActive() || m_gate.isBusy() || m_logCut->isRunning() || m_timed->isRunning();
}

void CommunicationWindows::orderFrontTimedPatrol()
{
    // The dialog is made once and parented to the main window. Its box changes go straight to the
    // timed patrol.
    if (!m_timedDialog) {
        m_timedDialog = new TimedPatrolDialog(m_with.preferences, m_with.mainWindow);
        connect(&m_timedDialog->box(), &TimedPatrolBox::changed, m_timed.get(),
                &TimedPatrol::applyPreferences);
    }
    // Reloaded on every call because settings files may have been added or removed since the last
    // showing.
    m_timedDialog->box().load(CommunicationSettingsFolder(m_with.dataFolder.accessPath()).names());
    m_timedDialog->show();
    m_timedDialog->raise();
    m_timedDialog->activateWindow();
}

} // namespace tavrel
