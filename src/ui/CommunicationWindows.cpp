/*
 * Builds the communication panel, the log cutting sheet and the two runs behind them, then
 * connects the panel's buttons to CommunicationRun and the sheet's stop button to LogCutRun. Each
 * run gets references to what Setup's caller owns and to members declared earlier in the class,
 * which are destroyed after the runs. The two runs are joined through step hooks, through which
 * the communication run calls into log cutting.
 */
#include "ui/CommunicationWindows.h"

#include "app/LogCutRun.h"
#include "comm/CommunicationRun.h"
#include "comm/WarehouseHeaderSource.h"
#include "ui/CommunicationPanelWindow.h"
#include "ui/LogCutSheet.h"

namespace tavrel {

CommunicationWindows::CommunicationWindows(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_headerSource(std::make_unique<WarehouseHeaderSource>(setup.dataFolder))
    , m_panel(new CommunicationPanelWindow(setup.mainWindow))
    , m_sheet(new LogCutSheet(setup.mainWindow))
{
    // The Collaborators hold references: the transfers, gate, encoder and header source are
    // members that outlive m_run, and the rest belongs to Setup's caller.
    m_run = std::make_unique<CommunicationRun>(CommunicationRun::Collaborators{
        setup.dataFolder,
        setup.account,
        setup.configuration,
        setup.preferences,
        setup.alerts,
        setup.log,
        *m_panel,
        *m_headerSource,
        m_transfers,
        m_gate,
        m_urlEncoder,
    });
    m_logCut = std::make_unique<LogCutRun>(LogCutRun::Collaborators{
        setup.dataFolder,
        setup.preferences,
        setup.configuration,
        setup.alerts,
        setup.log,
        *m_sheet,
        setup.cutterProgram,
        setup.saveAndDeselectBoard,
        setup.makeTableNow,
    });
    // The first hook cuts the temporary log. The second cuts the uncut pages, gets a done callback
    // to call when it finishes, and returns its result to the run.
    m_run->setStepHooks(
        {[this] { m_logCut->cutTempLog(); },
         [this](std::function<void()> done) { return m_logCut->cutUncutPages(std::move(done)); }});

    CommunicationRun* run = m_run.get();
    CommunicationPanelWindow* panel = m_panel;
    // Each panel signal maps to exactly one run slot; the three ID/password signals cover storing
    // in the keychain, keeping the password for now, and cancelling.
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
    connect(m_sheet, &LogCutSheet::stopClicked, m_logCut.get(), &LogCutRun::stopLogCut);
}

// Defaulted here, where CommunicationRun, LogCutRun and WarehouseHeaderSource are complete types,
// as the unique_ptr deleters require.
CommunicationWindows::~CommunicationWindows() = default;

} // namespace tavrel
