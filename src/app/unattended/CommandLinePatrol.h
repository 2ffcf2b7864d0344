#pragma once

// One whole patrol without windows, for the command line: the same run as the communication
// panel's (before-procedure, login, posts, forum tops, pages, MyDesk, logout,
// after-procedure) followed by the same log cutting run and sorting pass. Status texts and the
// files being cut become progress lines, the run's summary one more; alerts go wherever the
// given alert panel sends them. The run ends with an exit code: success only when the patrol
// went through, no item failed and nothing was alerted on the way (a logout that failed, a
// page that could not be cut, ...); "finished with failures" when it went through but some
// boards, pages, posts or MyDesk items failed (the run's report names them).

#include "app/unattended/ConsoleCommunicationPanel.h"
#include "app/unattended/ConsoleLogCutPanel.h"
#include "comm/MyURLEncoder.h"
#include "comm/RunState.h"
#include "comm/TransferGate.h"
#include "comm/WarehouseHeaderSource.h"
#include "platform/AlertPanel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tavrel {

class CommunicationRun;
class DataFolder;
class LogCutRun;
class Preferences;
class ServiceAccount;
class ServiceConfiguration;
class SystemLog;
class TransferFactory;

class CommandLinePatrol : public QObject
{
    Q_OBJECT

public:
    // The program's exit codes (those of sysexits.h where one fits).
    enum ExitCode
    {
        Succeeded = 0,
        // The patrol failed or something went wrong on the way; the alerts said what.
        Failed = 1,
        // The patrol went through, but some items failed; the run's report names them.
        FinishedWithFailures = 2,
        // Wrong arguments.
        UsageError = 64,
        // Another program has the data folder open: try again later.
        DataFolderInUse = 75,
        // Not set up: no preferences, data folder, settings file or service ID.
        NotSetUp = 78,
    };

    struct Collaborators
    {
        const DataFolder& dataFolder;
        ServiceAccount& account;
        const ServiceConfiguration& configuration;
        Preferences& preferences;
        AlertPanel& alerts;
        SystemLog& log;
        TransferFactory& transfers;
        // The tavrelsplit program.
        QString cutterProgram;
        // Progress lines.
        std::function<void(const QString& line)> printLine;
        // Messages about why the patrol cannot start.
        std::function<void(const QString& line)> printError;
    };

    explicit CommandLinePatrol(const Collaborators& collaborators, QObject* parent = nullptr);
    ~CommandLinePatrol() override;

    // Starts a patrol with the settings file `settingsName` of Access in `mode`; `finished`
    // follows from the event loop, also when the patrol cannot start.
    void start(const QString& settingsName, RunMode mode);

    CommunicationRun& run() { return *m_run; }

signals:
    void finished(int exitCode);

private:
    // Counts the alerts on their way to the given panel.
    class CountingAlerts : public AlertPanel
    {
    public:
        explicit CountingAlerts(AlertPanel& alerts)
            : m_alerts(alerts)
        {}
        AlertAnswer runAlert(const AlertRequest& request) override
        {
            ++count;
            return m_alerts.runAlert(request);
        }
        void beep() override { m_alerts.beep(); }
        int count = 0;

    private:
        AlertPanel& m_alerts;
    };

    void runEnded(bool completed);
    // The exit code of a patrol that went through.
    int completedExitCode() const;
    void finish(int exitCode);

    Collaborators m_with;
    CountingAlerts m_alerts;
    ConsoleCommunicationPanel m_panel;
    ConsoleLogCutPanel m_sheet;
    WarehouseHeaderSource m_headers;
    TransferGate m_gate;
    MyURLEncoder m_urlEncoder;
    std::unique_ptr<CommunicationRun> m_run;
    std::unique_ptr<LogCutRun> m_logCut;
    bool m_finished = false;
};

} // namespace tavrel
