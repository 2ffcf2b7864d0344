#pragma once

// The search index's database: one SQLite file per data folder, derived from the board log
// files and never the source of truth (deleting it loses nothing; it is built again).
//
// "boards" holds each indexed board log file (by name in Warehouse) with the stamp and the
// display settings it was indexed with; "messages" every message's texts and places; "keys"
// an FTS5 trigram index of the indexed forms of those texts (CharacterKeys), without a copy
// of its own of the texts. An index can only rule messages out: every hit it answers is
// confirmed by the find comparison on the stored texts.

#include "app/find/BoardIndexer.h"
#include "app/find/FindKind.h"
#include "app/find/SqliteDatabase.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace tavrel {

class SearchIndexStore
{
public:
    struct Board
    {
        qint64 id = 0;
        FileStamp stamp;
        QString fingerprint;
        quint64 hash = 0;
    };

    // Opens the database at `path`, creating it when missing. With `repair`, a file that is not
    // an index of this version (or is damaged) is deleted and made anew. False, with a reason,
    // when no index can be kept there.
    bool open(const QString& path, QString* error, bool repair = true);
    bool isOpen() const { return m_db.isOpen(); }
    // Deletes the database file at `path` and its journal files.
    static void removeFiles(const QString& path);

    // The indexed boards by name.
    QHash<QString, Board> boards() const;
    // Several boards in one transaction (fewer, larger index segments); without a batch each
    // change is a transaction of its own.
    bool beginBatch();
    bool commitBatch();
    // Replaces what the index holds of board `name`, entirely or not at all; messages whose
    // texts are unchanged keep their entries.
    bool replaceBoard(const QString& name, const FileStamp& stamp, const QString& fingerprint, quint64 hash,
                      const QList<IndexedMessage>& messages);
    // Records a new stamp for a board whose indexed contents are unchanged.
    bool restampBoard(const QString& name, const FileStamp& stamp);
    bool removeBoard(const QString& name);

    // The boards and messages whose indexed `kind` text contains `indexedNeedle` (at least
    // one character), as (board id, message id) pairs.
    QList<std::pair<qint64, qint64>> candidates(FindKind kind, const QString& indexedNeedle) const;
    // Calls `each` with the `kind` text of every stored message of board `boardId` (or of the
    // listed messages only), with its places and number; `each` returns false to stop.
    using MessageVisitor = std::function<bool(qint64 id, const IndexedMessage& message)>;
    void forEachMessage(qint64 boardId, const QList<qint64>* only, const MessageVisitor& each) const;

    // SQLite's and FTS5's own consistency checks of the database.
    bool checkIntegrity();

    const QString& error() const { return m_error; }

private:
    bool createSchema();
    bool deleteBoardRows(qint64 boardId);
    bool deleteMessage(qint64 id, const IndexedMessage& message);

    SqliteDatabase m_db;
    QString m_error;
};

} // namespace tavrel
