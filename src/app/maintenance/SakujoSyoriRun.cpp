/*
 * Drives an expiry deletion run from its sheet. sakujoSyoriStart() disables the buttons, lets the
 * displayed board go, fixes an ExpiryDeletion and starts a worker thread over Warehouse. The
 * worker posts entryStarted, fileDone and finish back to this object by queued calls, and these
 * update the sheet, the log and the progress. finish() joins the thread, rebuilds the views,
 * closes the sheet and emits runEnded. While m_thread is set, isRunning() is true and the sheet
 * commands do nothing.
 */
#include "app/maintenance/SakujoSyoriRun.h"

#include "app/maintenance/SakujoSyoriPanel.h"
#include "platform/SystemLog.h"

#include <QThread>

namespace tavrel {

SakujoSyoriRun::SakujoSyoriRun(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_with(std::move(collaborators))
{
    // A caller may supply a fixed clock; otherwise the current time is used.
    if (!m_with.now)
        m_with.now = [] { return QDateTime::currentDateTime(); };
}

SakujoSyoriRun::~SakujoSyoriRun()
{
    // Every file is replaced atomically, so ending between two files loses nothing.
    if (m_thread) {
        // The worker's shouldStop reads this flag before each entry, so wait() returns once the
        // file at hand is done.
        m_quitting = true;
        m_thread->wait();
        delete m_thread;
    }
}

void SakujoSyoriRun::orderFrontSakujoSyoriPanel()
{
    if (isRunning())
        return;
    m_panelOpen = true;
    m_with.panel.showSakujoSyoriPanel();
}

bool SakujoSyoriRun::sakujoSyoriStart()
{
    if (isRunning())
        return false;
    m_with.panel.setButtonsEnabled(false);
    m_with.panel.setProgress(0);
    if (m_with.saveAndDeselectBoard)
        m_with.saveAndDeselectBoard();

    // The moment is taken once here, so every file of the run is judged against the same time.
    const ExpiryDeletion deletion(m_with.now(), m_with.titleSeparator);
    const QString warehouse = m_with.warehousePath;
    // The worker reports through queued calls, so the sheet and the log are only touched
    // here on the event loop.
    m_thread = QThread::create([this, deletion, warehouse] {
        ExpiryDeletion::RunCallbacks callbacks;
        // Written by entryStarted and read by fileDone, both on the worker thread, so fileDone
        // reports the position of the file just handled.
        int position = 0;
        int total = 0;
        callbacks.entryStarted = [this, &position, &total](int index, int count, const QString& name) {
            position = index;
            total = count;
            QMetaObject::invokeMethod(
                this, [this, index, count, name] { entryStarted(index, count, name); }, Qt::QueuedConnection);
        };
        callbacks.fileDone = [this, &position, &total](const QString& name,
                                                       const ExpiryDeletion::FileResult& r) {
            const int index = position;
            const int count = total;
            QMetaObject::invokeMethod(
                this, [this, name, r, index, count] { fileDone(name, r, index, count); },
                Qt::QueuedConnection);
        };
        callbacks.shouldStop = [this] { return m_quitting.load(); };
        const ExpiryDeletion::RunCounts counts = deletion.runOverWarehouse(warehouse, callbacks);
        QMetaObject::invokeMethod(
            this, [this, counts] { finish(counts); }, Qt::QueuedConnection);
    });
    m_thread->start();
    return true;
}

void SakujoSyoriRun::sakujoSyoriExit()
{
    if (isRunning())
        return;
    m_panelOpen = false;
    m_with.panel.closeSakujoSyoriPanel();
}

void SakujoSyoriRun::entryStarted(int index, int count, const QString& name)
{
    m_with.log.logDetail(u"Delete Message : " + name);
    // Dot and underscore entries are logged but leave the status line and the progress unchanged.
    if (name.startsWith(u'.') || name.startsWith(u'_'))
        return;
    m_with.panel.setStatusText(name);
    m_with.panel.setProgress(double(index) * 100.0 / double(count));
}

void SakujoSyoriRun::fileDone(const QString& name, const ExpiryDeletion::FileResult& result, int index,
                              int count)
{
    if (result.outcome == ExpiryDeletion::Outcome::NotWritten)
        m_with.log.log(u"Could not write the board log file " + name + u" : " + result.error);
    // With 4 entries, starting index 1 shows 25% and finishing it shows 50%.
    m_with.panel.setProgress(double(index + 1) * 100.0 / double(count));
}

void SakujoSyoriRun::finish(const ExpiryDeletion::RunCounts& counts)
{
    if (m_thread) {
        // finish is queued as the worker's last step, so wait() only joins a thread that is
        // already ending.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_counts = counts;
    m_with.panel.setProgress(100);
    if (m_with.rebuild)
        m_with.rebuild();
    m_panelOpen = false;
    m_with.panel.closeSakujoSyoriPanel();
    emit runEnded(counts);
}

} // namespace tavrel
