#pragma once

// Keeps the search index up to date on a thread of its own, with its own database
// connection, so the window never waits for it: each request names the board log files to
// look at (or all of Warehouse); a file whose size, modification time or display settings
// differ from what the index holds is read again, a file that is gone is dropped. Each board
// is one transaction, so searches see the index grow board by board.
//
// The worker alone deletes and makes the database file: when anything fails on it (here or in
// a search, see IndexHealth), the file is deleted, made anew and every board indexed again.

#include "app/browse/MessageDisplay.h"
#include "app/find/IndexHealth.h"
#include "app/find/SearchIndexStore.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace tavrel {

class IndexWorker : public QObject
{
    Q_OBJECT

public:
    IndexWorker(QString databasePath, QString warehousePath, IndexHealth& health);

    // On the worker's thread, before anything else: opens the file the owner made and checks
    // every page of it.
    void open();
    // On the worker's thread. `names` empty: every board log file of Warehouse.
    void refresh(const QStringList& names, const MessageDisplayOptions& options);
    // On the worker's thread: the file `generation` failed in a search; unless that was done
    // already, it is deleted, made anew and filled with every board shown with `options`.
    void replace(quint64 generation, const std::optional<MessageDisplayOptions>& options);
    // From any thread: the current request ends after the board at hand.
    void stop() { m_stop = true; }

signals:
    void boardIndexed(const QString& name);
    void refreshed();
    void failed(const QString& reason);
    // The file was checked, replaced or given up, or a whole indexing finished (IndexHealth).
    void healthChanged();

private:
    // The file is open, and its header and size look sound; false when there is nothing to
    // work on (a failure has been dealt with).
    bool ready();
    // Something failed on the current file: the index steps aside and the file is made anew.
    void fail(const QString& reason);
    // No index can be kept: the connection is closed and the files deleted.
    void dropFiles();
    // False when a failure ended it (and was dealt with).
    bool refreshBoards(const QStringList& names, const MessageDisplayOptions& options);
    bool refreshBoard(const QString& name, const SearchIndexStore::Board* known,
                      const MessageDisplayOptions& options, const QString& fingerprint);

    QString m_databasePath;
    QString m_warehousePath;
    IndexHealth& m_health;
    SearchIndexStore m_store;
    quint64 m_generation = 1;
    // The settings of the latest request, for indexing a file made anew.
    std::optional<MessageDisplayOptions> m_options;
    std::atomic<bool> m_stop{false};
    bool m_dropped = false;
};

} // namespace tavrel
