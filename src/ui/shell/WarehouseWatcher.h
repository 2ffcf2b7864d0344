#pragma once

// Notices when the boards of Warehouse may have changed from outside: on a change of the
// folder (a few file events in a row count once, after a short quiet) and whenever the
// program becomes the active one again. Each time it calls its check, which decides whether
// anything changed.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>

namespace tavrel {

class WarehouseWatcher : public QObject
{
    Q_OBJECT

public:
    explicit WarehouseWatcher(std::function<void()> check, QObject* parent = nullptr);

    void watch(const QString& warehousePath);
    // Calls the check once the folder has been quiet for a moment.
    void checkSoon();

    static constexpr int quietMilliseconds = 700;

private:
    std::function<void()> m_check;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
};

} // namespace tavrel
