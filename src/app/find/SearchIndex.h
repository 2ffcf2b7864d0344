#pragma once

// The search index over every board of a data folder, for searches across all boards: it
// answers which board holds the next hit (BoardHitSource) and lists every hit, without
// opening a board log file it holds up to date. It lives in the user's cache folder
// ($XDG_CACHE_HOME/tavrel), one file per data folder, and is brought up to date by a worker
// thread (IndexWorker) after the owner says which files changed.
//
// It only filters: every hit comes from the find comparison on the stored texts. A board the
// index has not caught up with (its file's stamp or the display settings differ) is read
// from its file instead. Search strings whose indexed form is shorter than a trigram are looked
// up as the beginnings of trigrams (every text ends in two characters no text holds, so every
// place of it begins one); a search string with no indexed form at all (combining marks only)
// is looked for in all the stored texts.
//
// Whatever fails on the index (a statement, a read, a commit, or the checks made when the file
// is opened and before each search) makes it step aside: the search at hand is answered from
// the board log files alone, the file is deleted and built again in the background, and
// notice() holds one line telling the user so.

#include "app/browse/BrowserRoles.h"
#include "app/browse/MessageDisplay.h"
#include "app/find/BoardHitSource.h"
#include "app/find/FindHit.h"
#include "app/find/IndexHealth.h"
#include "app/find/SearchIndexStore.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace tavrel {

class BoardTreeModel;
class IndexWorker;

class SearchIndex
    : public QObject
    , public BoardHitSource
{
    Q_OBJECT

public:
    // `databasePath` empty: the default place for `warehousePath`.
    SearchIndex(const QString& warehousePath, const QString& databasePath = QString(),
                QObject* parent = nullptr);
    ~SearchIndex() override;

    // $XDG_CACHE_HOME/tavrel/index-<hash of the Warehouse path>.sqlite
    static QString defaultPath(const QString& warehousePath);
    const QString& databasePath() const { return m_databasePath; }
    // Why there is no index (searches then read every board log file themselves).
    const QString& problem() const { return m_problem; }
    // An index can be kept (it may still be being checked or built).
    bool isAvailable() const { return !m_health.state().unusable; }
    // One line for the user after the index failed: what failed, and that searches read the
    // board log files while it is built again. It stays until the index is whole again and a
    // search has been answered while it was there; empty when all is well.
    const QString& notice() const { return m_notice; }

    // The settings the shown text is made with; a change makes every board stale and starts
    // its indexing again.
    void setDisplayOptions(const MessageDisplayOptions& options);
    const MessageDisplayOptions& displayOptions() const { return m_options; }

    // Looks at every board log file of Warehouse; those changed are indexed again.
    void refresh();
    // Looks at these board log files (full paths) only.
    void refreshBoards(const QStringList& paths);
    // The worker has requests left.
    bool isIndexing() const { return m_pending.load() > 0; }
    // Waits (without events) until the worker has nothing left; false on timeout.
    bool waitUntilIdle(int timeoutMs);

    std::optional<int> nextBoardRow(const BoardTreeModel& tree, int row, bool backward, FindKind kind,
                                    const TextFinder& finder) override;
    // Every hit in the boards of `tree`, in board-tree order, then in message-list order
    // (`order`), then in text order.
    QList<FindHit> allHits(const BoardTreeModel& tree, TitleOrder order, FindKind kind,
                           const TextFinder& finder);

signals:
    // The worker started or finished its requests.
    void indexingChanged(bool indexing);
    // The worker indexed the board log file `name` anew; sent from the worker's thread, in the
    // middle of its transaction.
    void boardIndexed(const QString& name);
    void indexFailed(const QString& reason);
    void noticeChanged(const QString& notice);

private:
    // What the index says for one search; `indexed` false: every board is read from its file.
    struct Lookup;
    void request(const QStringList& names);
    // Runs `job` on the worker's thread, counted as a request.
    void post(std::function<void(IndexWorker&)> job);
    // Takes in what the worker did to the file: closes a connection to a file replaced or not
    // checked, opens one to a checked file, updates the notice.
    void sync();
    // Something failed on this thread's connection: it is closed, and the worker told.
    void stepAside(const QString& reason);
    void setNotice(const QString& notice);
    // Begins a search with the index when it can be used (`attempt` 0) or without.
    Lookup beginSearch(int attempt, FindKind kind, const TextFinder& finder);
    // Ends it; false when the index failed during the search (its answer is to be dropped).
    bool endSearch(const Lookup& lookup, bool failed);
    // Calls `each` for every message of the board at `path` (from the index when it holds the
    // board up to date, else from the file) that the lookup does not rule out; false when
    // the index failed.
    bool visitBoard(const QString& path, const Lookup& lookup, const SearchIndexStore::MessageVisitor& each);
    // Asks the worker for the boards a search found stale, unless it is busy anyway.
    void takeStaleBoards();

    QString m_warehousePath;
    QString m_databasePath;
    QString m_problem;
    MessageDisplayOptions m_options;
    QString m_fingerprint;
    IndexHealth m_health;
    SearchIndexStore m_store; // this thread's connection, for searches
    quint64 m_storeGeneration = 0;
    // The files as the previous search found them.
    SearchIndexStore::FilesLook m_filesSeen{};
    QThread m_thread;
    IndexWorker* m_worker = nullptr;
    std::atomic<int> m_pending{0};
    QSet<QString> m_staleSeen;
    QString m_notice;
    int m_announced = 0;        // failures told of
    bool m_noticeShown = false; // a search was answered while the notice was there
};

} // namespace tavrel
