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

#include "app/find/BoardHitSource.h"
#include "app/browse/BrowserRoles.h"
#include "app/find/FindHit.h"
#include "app/browse/MessageDisplay.h"
#include "app/find/SearchIndexStore.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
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
    bool isAvailable() const { return m_store.isOpen(); }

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
    // The worker indexed the board log file `name` anew.
    void boardIndexed(const QString& name);
    void indexFailed(const QString& reason);

private:
    struct Candidates;
    void request(const QStringList& names);
    // Calls `each` for every message of the board at `path` (from the index when it holds the
    // board up to date, else from the file) that `candidates` does not rule out.
    bool visitBoard(const QString& path, const QHash<QString, SearchIndexStore::Board>& boards,
                    const Candidates& candidates, const SearchIndexStore::MessageVisitor& each);
    Candidates candidatesFor(FindKind kind, const TextFinder& finder) const;
    // Asks the worker for the boards a search found stale, unless it is busy anyway.
    void takeStaleBoards();

    QString m_warehousePath;
    QString m_databasePath;
    QString m_problem;
    MessageDisplayOptions m_options;
    QString m_fingerprint;
    SearchIndexStore m_store; // this thread's connection, for searches
    QThread m_thread;
    IndexWorker* m_worker = nullptr;
    std::atomic<int> m_pending{0};
    QSet<QString> m_staleSeen;
};

} // namespace tavrel
