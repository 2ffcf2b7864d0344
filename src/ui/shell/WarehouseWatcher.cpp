/*
 * Calls check once the watched folder has stayed quiet for quietMilliseconds after a change, and
 * also soon after the application becomes active again. Only one directory is watched at a time.
 */
#include "ui/shell/WarehouseWatcher.h"

#include <QGuiApplication>

namespace tavrel {

WarehouseWatcher::WarehouseWatcher(std::function<void()> check, QObject* parent)
    : QObject(parent)
    , m_check(std::move(check))
{
    // Every change restarts the single-shot timer, so a burst of changes gives one check after the
    // last.
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMilliseconds);
    connect(&m_quiet, &QTimer::timeout, this, [this] { m_check(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &WarehouseWatcher::checkSoon);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            checkSoon();
    });
}

void WarehouseWatcher::watch(const QString& warehousePath)
{
    // The previous directory is dropped so only the new path stays watched.
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    m_watcher.addPath(warehousePath);
}

void WarehouseWatcher::checkSoon()
{
    m_quiet.start();
}

} // namespace tavrel
