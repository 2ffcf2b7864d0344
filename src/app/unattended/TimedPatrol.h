#pragma once

// The timed patrol: while Tavrel runs, a patrol with a chosen communication settings file
// every N minutes, in a chosen mode (preferences "IsTimedJunkai", "TimedJunkaiSetteiName",
// "TimedJunkaiInterval", "TimedJunkaiMode").
//
// A turn starts nothing while the data folder is busy: a patrol or another communication
// command, a log cutting run, or other work the owner names (an expiry deletion run, a
// message being written with unsaved changes); it waits for the next turn. A timed run never
// shows the ID and password sheet (without a service ID the turn is skipped and says so) and
// never a modal alert: while it runs, including the log cutting that follows, the runs'
// alerts are diverted to the communication panel's status line and the system log, and the
// panel comes up (without the focus) showing the last of them, or the run's summary when
// items failed. After the service refused the ID and password, turns are skipped until they
// change, so a wrong password is not tried again and again.

#include "comm/CommunicationRun.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace tavrel {

class IntervalTimer;
class LogCutRun;
class Preferences;
class SystemLog;
class UnattendedAlerts;
struct AlertRequest;

class TimedPatrol : public QObject
{
    Q_OBJECT

public:
    struct Collaborators
    {
        Preferences& preferences;
        CommunicationRun& run;
        LogCutRun& logCut;
        // The alert panel both runs use.
        UnattendedAlerts& alerts;
        SystemLog& log;
        IntervalTimer& timer;
        // Other work that keeps the data folder busy: what it is, or empty when there is none.
        std::function<QString()> otherWork = {};
        // How long a minute of the interval lasts (tests shorten it).
        std::chrono::milliseconds minute = std::chrono::minutes(1);
    };

    // Longest interval taken, in minutes: a day.
    static constexpr int maxInterval = 24 * 60;

    explicit TimedPatrol(const Collaborators& collaborators, QObject* parent = nullptr);
    ~TimedPatrol() override;

    // Takes the preferences again: starts, restarts or stops the timer.
    void applyPreferences();
    bool isScheduled() const;
    // One turn of the timer.
    void tick();
    // A timed run (with its log cutting) is going on.
    bool isRunning() const { return m_running; }
    // Why a turn would wait now; empty when it would start.
    QString busyReason() const;

signals:
    void runStarted();
    void turnSkipped(const QString& reason);
    // The timed run and its log cutting are over; `succeeded` when nothing was reported.
    void runFinished(bool succeeded);

private:
    void runEnded(bool completed);
    void finishRun();
    void finishNow();
    void report(const AlertRequest& request);
    void reportText(const QString& text);
    QString credentials() const;

    Collaborators m_with;
    bool m_running = false;
    bool m_finishing = false;
    int m_problems = 0;
    QString m_lastProblem;
    // The ID and password the service refused; turns wait until they change.
    QString m_refused;
};

} // namespace tavrel
