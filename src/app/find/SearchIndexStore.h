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

#include <array>
#include <functional>
#include <optional>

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
    // an index of this version, or is damaged (see damageOf), is deleted and made anew; then
    // damage() says what was wrong with it. False, with a reason, when no index can be kept
    // there.
    bool open(const QString& path, QString* error, bool repair = true);
    // Opens an existing index for searches only: nothing is created or written, and closing
    // the connection leaves the files alone.
    bool openForSearching(const QString& path, QString* error);
    bool isOpen() const { return m_db.isOpen(); }
    void close() { m_db.close(); }
    // Deletes the database file at `path` and its journal files.
    static void removeFiles(const QString& path);
    // What is wrong with the index files at `path` that a look at their sizes and headers
    // shows (an empty or cut database file, a header that is not SQLite's; with `withLog`, a
    // log whose header is not SQLite's or that ends inside a page); empty when nothing is, or
    // when there is no file.
    static QString damageOf(const QString& path, bool withLog);
    // What the database file and its log look like on disk (each one's inode, size and times
    // of change): while it stays the same, nothing wrote them, and the pages a connection keeps
    // in memory are still those of the files.
    using FilesLook = std::array<qint64, 12>;
    static FilesLook lookAt(const QString& path);
    // Why open() replaced the file it found; empty when it did not.
    const QString& damage() const { return m_damage; }

    // SQLite's quick check of every page of the file; false, with error(), when it fails.
    bool quickCheck();
    // SQLite's and FTS5's own full consistency checks of the database.
    bool checkIntegrity();
    // Drops the pages kept in memory: what follows reads the file as it is now.
    void releaseMemory() { m_db.releaseMemory(); }
    // One read transaction around the statements of a search, so they all see the same state
    // of the index while the worker writes.
    bool beginReading();
    bool endReading();

    // The indexed boards by name; nothing, with error(), when they cannot be read.
    std::optional<QHash<QString, Board>> boards() const;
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
    // one character), as (board id, message id) pairs; nothing, with error(), when the index
    // cannot be read or an entry has no message.
    std::optional<QList<std::pair<qint64, qint64>>> candidates(FindKind kind,
                                                               const QString& indexedNeedle) const;
    // Calls `each` with the `kind` text of every stored message of board `boardId` (or of the
    // listed messages only, every one of which must be there), with its places and number;
    // `each` returns false to stop. False, with error(), when the messages cannot be read.
    using MessageVisitor = std::function<bool(qint64 id, const IndexedMessage& message)>;
    bool forEachMessage(qint64 boardId, const QList<qint64>* only, const MessageVisitor& each) const;

    const QString& error() const { return m_error; }

private:
    bool createSchema();
    bool deleteBoardRows(qint64 boardId);
    bool deleteMessage(qint64 id, const IndexedMessage& message);
    // Records `reason` as the error; returns false.
    bool fail(const QString& reason) const;

    SqliteDatabase m_db;
    mutable QString m_error;
    QString m_damage;
    bool m_otherVersion = false;
};

} // namespace tavrel
