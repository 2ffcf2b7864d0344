#pragma once

// The communication panel and the log cutting sheet with the runs behind them: the patrol
// (CommunicationRun), whose end hands the downloaded pages to the log cutting run (LogCutRun).
// The panel's buttons and the sheet's stop button are connected to the runs here. The timed
// patrol (TimedPatrol) starts the same run on its own; its window is made when first asked for.
// Both runs alert through UnattendedAlerts, which a timed run diverts away from modal alerts.

#include "app/browse/BoardPlace.h"
#include "app/unattended/QtIntervalTimer.h"
#include "comm/CurlTransferFactory.h"
#include "comm/MyURLEncoder.h"
#include "comm/TransferGate.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class CommunicationPanelWindow;
class CommunicationRun;
class DataFolder;
class LogCutRun;
class LogCutSheet;
class Preferences;
class ServiceAccount;
class ServiceConfiguration;
class SystemLog;
class TimedPatrol;
class TimedPatrolDialog;
class UnattendedAlerts;
class WarehouseHeaderSource;

class CommunicationWindows : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        const DataFolder& dataFolder;
        ServiceAccount& account;
        const ServiceConfiguration& configuration;
        Preferences& preferences;
        AlertPanel& alerts;
        SystemLog& log;
        // The window the log cutting sheet comes down over.
        QWidget* mainWindow;
        // The tavrelsplit program.
        QString cutterProgram;
        // Saves the displayed board and deselects the board tree before the files change.
        std::function<void()> saveAndDeselectBoard;
        // Rebuilds everything that shows the data folder.
        std::function<void()> makeTableNow;
        // The browser whose place a timed run keeps; none when null.
        BoardBrowser* browser = nullptr;
        // Other work that keeps the data folder busy, for the timed patrol: what it is, or
        // empty.
        std::function<QString()> otherWork = {};
        // How long a minute of the timed patrol's interval lasts (tests shorten it).
        std::chrono::milliseconds timedPatrolMinute = std::chrono::minutes(1);
    };

    explicit CommunicationWindows(const Setup& setup, QObject* parent = nullptr);
    ~CommunicationWindows() override;

    CommunicationRun& run() { return *m_run; }
    LogCutRun& logCut() { return *m_logCut; }
    CommunicationPanelWindow& panel() { return *m_panel; }
    LogCutSheet& sheet() { return *m_sheet; }
    TimedPatrol& timedPatrol() { return *m_timed; }
    // The timed patrol's window, brought to the front.
    void orderFrontTimedPatrol();
    // Null until first shown.
    TimedPatrolDialog* timedPatrolDialog() const { return m_timedDialog; }
    // A patrol, a log cutting run or a timed run is going on.
    bool isBusy() const;
    // The transfers and the gate every communication command shares.
    TransferFactory& transfers() { return m_transfers; }
    TransferGate& gate() { return m_gate; }

private:
    Setup m_with;
    std::unique_ptr<UnattendedAlerts> m_alerts;
    CurlTransferFactory m_transfers;
    TransferGate m_gate;
    MyURLEncoder m_urlEncoder;
    std::unique_ptr<WarehouseHeaderSource> m_headerSource;
    // Both windows belong to the main window.
    CommunicationPanelWindow* m_panel = nullptr;
    LogCutSheet* m_sheet = nullptr;
    std::unique_ptr<CommunicationRun> m_run;
    std::unique_ptr<LogCutRun> m_logCut;
    QtIntervalTimer m_timer;
    std::unique_ptr<TimedPatrol> m_timed;
    TimedPatrolDialog* m_timedDialog = nullptr;
    // Where the reader was when a timed run's log cutting began.
    BoardPlace m_place;
};

} // namespace tavrel
