/*
 * Ties the snapshot of Warehouse to the refresh and the folder watcher. start wires them once;
 * tableBuilt retakes the snapshot after every build, following a changed warehouse path;
 * refreshIfChanged lets the refresh compare the folder with that snapshot.
 */
#include "ui/shell/WarehouseWatch.h"

#include "app/browse/BoardBrowser.h"
#include "ui/shell/WarehouseWatcher.h"

namespace tavrel {

WarehouseWatch::WarehouseWatch() = default;

WarehouseWatch::~WarehouseWatch() = default;

void WarehouseWatch::start(const QString& warehousePath, const WarehouseRefresh::Collaborators& with,
                           std::function<void()> check, QObject* owner)
{
    // A second start is ignored, keeping the first collaborators and watcher.
    if (m_refresh)
        return;
    m_snapshot.setWarehousePath(warehousePath);
    QObject::connect(&with.browser, &BoardBrowser::boardSaved, owner,
                     [this](const QString& path) { m_snapshot.noteOwnWrite(path); });
    m_refresh = std::make_unique<WarehouseRefresh>(with, m_snapshot);
    // The watcher is parented to owner and is not deleted by this object.
    m_watcher = new WarehouseWatcher(std::move(check), owner);
    m_watcher->watch(warehousePath);
}

void WarehouseWatch::tableBuilt(const QString& warehousePath)
{
    // Another data folder may have been chosen meanwhile.
    if (m_snapshot.warehousePath() != warehousePath) {
        m_snapshot.setWarehousePath(warehousePath);
        // Before start there is no watcher, so only the snapshot follows the new path.
        if (m_watcher)
            m_watcher->watch(warehousePath);
    }
    m_snapshot.take();
}

bool WarehouseWatch::refreshIfChanged()
{
    // False before start.
    return m_refresh && m_refresh->refreshIfChanged();
}

} // namespace tavrel
