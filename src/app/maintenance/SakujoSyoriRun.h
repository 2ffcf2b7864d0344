#pragma once

// The expiry deletion command behind its sheet: opening the sheet, and the run started by its
// start button. The displayed board is saved and let go first (so no save point can write an
// old list over a file the run changed); then a worker thread goes through Warehouse one file
// at a time (ExpiryDeletion) while the window stays responsive, the sheet naming each file and
// the progress following the files; at the end the board tree and the message list are built
// anew and the sheet closes. The run cannot be stopped; quitting waits for the file at hand.

#include "app/maintenance/ExpiryDeletion.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace tavrel {

class SakujoSyoriPanel;
class SystemLog;

class SakujoSyoriRun : public QObject
{
    Q_OBJECT

public:
    struct Collaborators
    {
        QString warehousePath;
        // The board title separator ("KeijibanTitleSeparator").
        QString titleSeparator;
        SystemLog& log;
        SakujoSyoriPanel& panel;
        // Saves the displayed board and deselects every board.
        std::function<void()> saveAndDeselectBoard;
        // Rebuilds the board tree and the message list after the run.
        std::function<void()> rebuild;
        // The present moment; the clock when not given.
        std::function<QDateTime()> now = {};
    };

    explicit SakujoSyoriRun(Collaborators collaborators, QObject* parent = nullptr);
    ~SakujoSyoriRun() override;

    // `orderFrontSakujoSyoriPanel:`.
    void orderFrontSakujoSyoriPanel();
    // `sakujoSyoriStart:`; false (nothing happens) while a run is going on.
    bool sakujoSyoriStart();
    // `sakujoSyoriExit:`: closes the sheet; nothing while a run is going on.
    void sakujoSyoriExit();

    // The folder of the next run (the data folder may have changed since).
    void setWarehousePath(const QString& path) { m_with.warehousePath = path; }

    bool isRunning() const { return m_thread != nullptr; }
    bool isPanelOpen() const { return m_panelOpen; }
    const ExpiryDeletion::RunCounts& lastCounts() const { return m_counts; }

signals:
    // The run has ended, the views are rebuilt and the sheet is closed.
    void runEnded(const tavrel::ExpiryDeletion::RunCounts& counts);

private:
    void entryStarted(int index, int count, const QString& name);
    void fileDone(const QString& name, const ExpiryDeletion::FileResult& result, int index, int count);
    void finish(const ExpiryDeletion::RunCounts& counts);

    Collaborators m_with;
    QThread* m_thread = nullptr;
    std::atomic<bool> m_quitting{false};
    bool m_panelOpen = false;
    ExpiryDeletion::RunCounts m_counts;
};

} // namespace tavrel
