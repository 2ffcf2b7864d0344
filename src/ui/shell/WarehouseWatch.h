#pragma once

// What the board tree shows of Warehouse, and the rebuild when another program changes it:
// the snapshot each build of the tree takes, the refresh that compares the folder with it
// and the watcher that notices the folder's changes.

#include "app/browse/WarehouseRefresh.h"
#include "app/browse/WarehouseSnapshot.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace tavrel {

class WarehouseWatcher;

class WarehouseWatch
{
public:
    WarehouseWatch();
    ~WarehouseWatch();

    // Starts once: notes the browser's own saves and watches the folder at `warehousePath`;
    // `check` runs whenever its boards may have changed. The watcher and the connection
    // belong to `owner`.
    void start(const QString& warehousePath, const WarehouseRefresh::Collaborators& with,
               std::function<void()> check, QObject* owner);
    // After the board tree was built from `warehousePath`: follows another data folder and
    // takes the snapshot.
    void tableBuilt(const QString& warehousePath);
    // Rebuilds when boards changed from outside since the snapshot; true when it did.
    bool refreshIfChanged();
    // Null until started.
    WarehouseWatcher* watcher() const { return m_watcher; }

private:
    WarehouseSnapshot m_snapshot;
    std::unique_ptr<WarehouseRefresh> m_refresh;
    WarehouseWatcher* m_watcher = nullptr;
};

} // namespace tavrel
