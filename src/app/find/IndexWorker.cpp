#include "IndexWorker.h"

#include "app/browse/BoardTreeBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>

namespace tavrel {

IndexWorker::IndexWorker(QString databasePath, QString warehousePath, IndexHealth& health)
    : m_databasePath(std::move(databasePath))
    , m_warehousePath(std::move(warehousePath))
    , m_health(health)
{}

void IndexWorker::open()
{
    if (m_stop || m_health.state().unusable)
        return;
    // The owner made or repaired the file already; what it cannot see cheaply is looked at
    // here, away from the window: every page.
    QString error;
    if (!m_store.open(m_databasePath, &error, false)) {
        fail(error);
        return;
    }
    if (!m_store.quickCheck()) {
        fail(m_store.error());
        return;
    }
    m_health.fileChecked();
    emit healthChanged();
}

bool IndexWorker::ready()
{
    if (m_health.state().unusable) {
        dropFiles();
        return false;
    }
    if (!m_store.isOpen())
        return false;
    // A header damaged behind SQLite's back is seen only by the next connection to open the
    // file; every request looks at it first.
    if (const QString damage = SearchIndexStore::damageOf(m_databasePath, false); !damage.isEmpty()) {
        fail(damage);
        return false;
    }
    // The pages kept from the last request may hide what happened to the file since.
    m_store.releaseMemory();
    return true;
}

void IndexWorker::refresh(const QStringList& names, const MessageDisplayOptions& options)
{
    m_options = options;
    if (m_stop || !ready() || !refreshBoards(names, options) || m_stop)
        return;
    if (names.isEmpty()) {
        const bool wasRebuilding = m_health.state().rebuilding;
        m_health.wholeIndexingDone();
        if (wasRebuilding)
            emit healthChanged();
    }
    emit refreshed();
}

void IndexWorker::replace(quint64 generation, const std::optional<MessageDisplayOptions>& options)
{
    if (options)
        m_options = options;
    const IndexHealth::State state = m_health.state();
    if (state.unusable) {
        dropFiles();
        return;
    }
    if (state.generation != generation || m_stop)
        return; // made anew already
    m_store.close();
    SearchIndexStore::removeFiles(m_databasePath);
    m_generation = m_health.replaceFile();
    QString error;
    if (!m_store.open(m_databasePath, &error, true)) {
        m_health.giveUp(error, true);
        dropFiles();
        emit failed(error);
        emit healthChanged();
        return;
    }
    m_health.fileChecked();
    emit healthChanged();
    if (!m_options || !refreshBoards({}, *m_options) || m_stop)
        return;
    m_health.wholeIndexingDone();
    emit healthChanged();
    emit refreshed();
}

void IndexWorker::fail(const QString& reason)
{
    emit failed(reason);
    const IndexHealth::Verdict verdict = m_health.reportFailure(reason, m_generation);
    emit healthChanged();
    if (verdict == IndexHealth::Verdict::GiveUp || m_health.state().unusable) {
        dropFiles();
        return;
    }
    // Reported by a search already or not: the file this worker has is the one that failed.
    replace(m_generation, std::nullopt);
}

void IndexWorker::dropFiles()
{
    if (m_dropped)
        return;
    m_dropped = true;
    m_store.close();
    SearchIndexStore::removeFiles(m_databasePath);
}

bool IndexWorker::refreshBoards(const QStringList& names, const MessageDisplayOptions& options)
{
    const QString fingerprint = BoardIndexer::fingerprint(options);
    const std::optional<QHash<QString, SearchIndexStore::Board>> known = m_store.boards();
    if (!known) {
        fail(m_store.error());
        return false;
    }

    QStringList wanted = names;
    if (names.isEmpty()) {
        wanted = BoardTreeBuilder::boardLogNames(m_warehousePath);
        // Boards no longer in Warehouse leave the index.
        const QSet<QString> present(wanted.begin(), wanted.end());
        for (auto it = known->constBegin(); it != known->constEnd() && !m_stop; ++it) {
            if (!present.contains(it.key()) && !m_store.removeBoard(it.key())) {
                fail(m_store.error());
                return false;
            }
        }
    }
    // Boards are committed in batches of about a second's work, so searches see the index
    // grow while a large build runs.
    QElapsedTimer batch;
    bool inBatch = false;
    for (const QString& name : wanted) {
        if (m_stop)
            break;
        if (!inBatch) {
            if (!m_store.beginBatch()) {
                fail(m_store.error());
                return false;
            }
            inBatch = true;
            batch.start();
        }
        const auto it = known->constFind(name);
        if (!refreshBoard(name, it == known->constEnd() ? nullptr : &*it, options, fingerprint)) {
            fail(m_store.error());
            return false;
        }
        if (batch.elapsed() > 1000) {
            inBatch = false;
            if (!m_store.commitBatch()) {
                fail(m_store.error());
                return false;
            }
        }
    }
    if (inBatch && !m_store.commitBatch()) {
        fail(m_store.error());
        return false;
    }
    return true;
}

bool IndexWorker::refreshBoard(const QString& name, const SearchIndexStore::Board* known,
                               const MessageDisplayOptions& options, const QString& fingerprint)
{
    const QString path = m_warehousePath + u'/' + name;
    const FileStamp stamp = BoardIndexer::stamp(path);
    if (stamp.size < 0)
        return m_store.removeBoard(name);
    if (known && known->stamp == stamp && known->fingerprint == fingerprint)
        return true;
    const std::optional<QList<IndexedMessage>> messages = BoardIndexer::read(path, options);
    if (!messages) {
        // Unreadable now (being written, or broken): a search reads it itself.
        return m_store.removeBoard(name);
    }
    if (BoardIndexer::stamp(path) != stamp)
        return true; // changed while read: the next request takes it
    const quint64 hash = BoardIndexer::contentHash(*messages);
    // A save point rewrites a board whose searchable texts did not change: only the stamp is
    // new.
    if (known && known->fingerprint == fingerprint && known->hash == hash)
        return m_store.restampBoard(name, stamp);
    if (!m_store.replaceBoard(name, stamp, fingerprint, hash, *messages))
        return false;
    emit boardIndexed(name);
    return true;
}

} // namespace tavrel
