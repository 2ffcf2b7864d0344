#include "IndexWorker.h"

#include "app/browse/BoardTreeBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>

namespace tavrel {

IndexWorker::IndexWorker(QString databasePath, QString warehousePath)
    : m_databasePath(std::move(databasePath))
    , m_warehousePath(std::move(warehousePath))
{}

bool IndexWorker::ensureOpen()
{
    if (m_store.isOpen())
        return true;
    // The owner made or repaired the file already; the worker never deletes it.
    QString error;
    if (m_store.open(m_databasePath, &error, false))
        return true;
    emit failed(error);
    return false;
}

void IndexWorker::refresh(const QStringList& names, const MessageDisplayOptions& options)
{
    if (m_stop || !ensureOpen())
        return;
    const QString fingerprint = BoardIndexer::fingerprint(options);
    const QHash<QString, SearchIndexStore::Board> known = m_store.boards();

    QStringList wanted = names;
    if (names.isEmpty()) {
        wanted = BoardTreeBuilder::boardLogNames(m_warehousePath);
        // Boards no longer in Warehouse leave the index.
        const QSet<QString> present(wanted.begin(), wanted.end());
        for (auto it = known.constBegin(); it != known.constEnd() && !m_stop; ++it) {
            if (!present.contains(it.key()))
                m_store.removeBoard(it.key());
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
            inBatch = m_store.beginBatch();
            batch.start();
        }
        const auto it = known.constFind(name);
        refreshBoard(name, it == known.constEnd() ? nullptr : &*it, options, fingerprint);
        if (inBatch && batch.elapsed() > 1000) {
            m_store.commitBatch();
            inBatch = false;
        }
    }
    if (inBatch && !m_store.commitBatch())
        emit failed(m_store.error());
    if (!m_stop)
        emit refreshed();
}

void IndexWorker::refreshBoard(const QString& name, const SearchIndexStore::Board* known,
                               const MessageDisplayOptions& options, const QString& fingerprint)
{
    const QString path = m_warehousePath + u'/' + name;
    const FileStamp stamp = BoardIndexer::stamp(path);
    if (stamp.size < 0) {
        m_store.removeBoard(name);
        return;
    }
    if (known && known->stamp == stamp && known->fingerprint == fingerprint)
        return;
    const std::optional<QList<IndexedMessage>> messages = BoardIndexer::read(path, options);
    if (!messages) {
        // Unreadable now (being written, or broken): a search reads it itself.
        m_store.removeBoard(name);
        return;
    }
    if (BoardIndexer::stamp(path) != stamp)
        return; // changed while read: the next request takes it
    const quint64 hash = BoardIndexer::contentHash(*messages);
    // A save point rewrites a board whose searchable texts did not change: only the stamp is
    // new.
    if (known && known->fingerprint == fingerprint && known->hash == hash) {
        m_store.restampBoard(name, stamp);
        return;
    }
    if (m_store.replaceBoard(name, stamp, fingerprint, hash, *messages))
        emit boardIndexed(name);
    else
        emit failed(m_store.error());
}

} // namespace tavrel
