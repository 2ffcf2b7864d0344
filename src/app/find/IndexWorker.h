#pragma once

// Keeps the search index up to date on a thread of its own, with its own database
// connection, so the window never waits for it: each request names the board log files to
// look at (or all of Warehouse); a file whose size, modification time or display settings
// differ from what the index holds is read again, a file that is gone is dropped. Each board
// is one transaction, so searches see the index grow board by board.

#include "app/browse/MessageDisplay.h"
#include "app/find/SearchIndexStore.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

namespace tavrel {

class IndexWorker : public QObject
{
    Q_OBJECT

public:
    IndexWorker(QString databasePath, QString warehousePath);

    // On the worker's thread. `names` empty: every board log file of Warehouse.
    void refresh(const QStringList& names, const MessageDisplayOptions& options);
    // From any thread: the current request ends after the board at hand.
    void stop() { m_stop = true; }

signals:
    void boardIndexed(const QString& name);
    void refreshed();
    void failed(const QString& reason);

private:
    bool ensureOpen();
    void refreshBoard(const QString& name, const SearchIndexStore::Board* known,
                      const MessageDisplayOptions& options, const QString& fingerprint);

    QString m_databasePath;
    QString m_warehousePath;
    SearchIndexStore m_store;
    std::atomic<bool> m_stop{false};
};

} // namespace tavrel
