#include "SearchIndexStore.h"

#include "app/find/CharacterKeys.h"

#include <QFile>

namespace tavrel {

namespace {

// Changes with anything that changes what the index holds: the layout, the indexed forms
// (which follow Qt's Unicode tables) or the shown text's rules.
QString formatVersion()
{
    return QStringLiteral("tavrel-search-index 3; Qt ") + QString::fromLatin1(qVersion());
}

const char* columnOf(FindKind kind)
{
    switch (kind) {
    case FindKind::Message:
        return "shown";
    case FindKind::Memo:
        return "memo";
    case FindKind::Title:
        return "title";
    case FindKind::Name:
        return "name";
    }
    return "shown";
}

// What the trigram index is given of a text: its indexed form and two characters no text
// holds, so that every place of the text begins a trigram, the last two too.
QString ftsForm(const QString& text)
{
    return CharacterKeys::indexed(text) + QChar(0xffff) + QChar(0xffff);
}

// An FTS5 query for the phrase `text` in one column; inside a quoted phrase only the quote
// itself is special.
QString phraseQuery(FindKind kind, const QString& text)
{
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QString::fromLatin1(columnOf(kind)) + QStringLiteral(" : \"") + quoted + u'"';
}

} // namespace

void SearchIndexStore::removeFiles(const QString& path)
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

bool SearchIndexStore::open(const QString& path, QString* error, bool repair)
{
    for (int attempt = 0; attempt < (repair ? 2 : 1); ++attempt) {
        if (m_db.open(path, true) && createSchema())
            return true;
        m_error = m_db.error().isEmpty() ? m_db.currentError() : m_db.error();
        m_db.close();
        // Damaged or of another version: it is only derived data, so it starts again.
        if (repair)
            removeFiles(path);
    }
    if (error)
        *error = m_error;
    return false;
}

bool SearchIndexStore::createSchema()
{
    // The encoding applies only to a new file; Japanese text is smaller in UTF-16 than in
    // UTF-8 and needs no conversion on the way to and from QString.
    if (!m_db.exec("PRAGMA encoding = 'UTF-16le';"
                   "PRAGMA journal_mode = WAL;"
                   "PRAGMA synchronous = NORMAL;"
                   "PRAGMA cache_size = -32000;"
                   "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);"))
        return false;
    SqliteStatement version = m_db.prepare("SELECT value FROM meta WHERE key = 'version'");
    if (version.step()) {
        if (version.text(0) != formatVersion()) {
            m_error = QStringLiteral("index of another version");
            return false;
        }
        return true;
    }
    if (!version.error().isEmpty()) {
        m_error = version.error();
        return false;
    }
    if (!m_db.exec("BEGIN;"
                   "CREATE TABLE boards(id INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL, size INTEGER,"
                   " modified INTEGER, fingerprint TEXT, hash INTEGER);"
                   // An entry's number is never used again, so nothing left of a removed
                   // entry can ever be taken for a new one.
                   "CREATE TABLE messages(id INTEGER PRIMARY KEY AUTOINCREMENT, board INTEGER NOT NULL, "
                   "bangou INTEGER,"
                   " tree INTEGER, number TEXT, title TEXT, name TEXT, date TEXT, memo TEXT, shown TEXT);"
                   "CREATE INDEX messages_board ON messages(board);"
                   "CREATE VIRTUAL TABLE keys USING fts5(shown, memo, title, name, content='',"
                   " tokenize='trigram case_sensitive 1');"
                   // Every place of every trigram: strings of one or two characters are
                   // found as the beginnings of trigrams.
                   "CREATE VIRTUAL TABLE keys_instances USING fts5vocab(keys, 'instance');")) {
        m_db.exec("ROLLBACK;");
        return false;
    }
    SqliteStatement insert = m_db.prepare("INSERT INTO meta(key, value) VALUES('version', ?1)");
    insert.bind(1, formatVersion());
    if (!insert.run() || !m_db.exec("COMMIT;")) {
        m_db.exec("ROLLBACK;");
        return false;
    }
    return true;
}

QHash<QString, SearchIndexStore::Board> SearchIndexStore::boards() const
{
    QHash<QString, Board> boards;
    SqliteStatement select = m_db.prepare("SELECT id, name, size, modified, fingerprint, hash FROM boards");
    while (select.step()) {
        Board board;
        board.id = select.integer(0);
        board.stamp = {select.integer(2), select.integer(3)};
        board.fingerprint = select.text(4);
        board.hash = quint64(select.integer(5));
        boards.insert(select.text(1), board);
    }
    return boards;
}

bool SearchIndexStore::deleteBoardRows(qint64 boardId)
{
    QList<std::pair<qint64, IndexedMessage>> rows;
    forEachMessage(boardId, nullptr, [&rows](qint64 id, const IndexedMessage& m) {
        rows.append({id, m});
        return true;
    });
    for (const auto& [id, message] : rows) {
        if (!deleteMessage(id, message))
            return false;
    }
    return true;
}

bool SearchIndexStore::replaceBoard(const QString& name, const FileStamp& stamp, const QString& fingerprint,
                                    quint64 hash, const QList<IndexedMessage>& messages)
{
    // A savepoint: its own transaction, or a part of the batch the caller has open.
    if (!m_db.exec("SAVEPOINT board;"))
        return false;
    const auto fail = [this] {
        m_error = m_db.currentError();
        m_db.exec("ROLLBACK TO board; RELEASE board;");
        return false;
    };
    const QHash<QString, Board> known = boards();
    qint64 boardId = 0;
    // The messages the index holds of this board, by number: a message whose texts did not
    // change keeps its index entry (a patrol adds a few messages to a board of hundreds).
    struct Stored
    {
        qint64 id;
        IndexedMessage message;
        bool kept = false;
    };
    QHash<QString, QList<Stored>> stored;
    if (const auto it = known.constFind(name); it != known.constEnd()) {
        boardId = it->id;
        forEachMessage(boardId, nullptr, [&stored](qint64 id, const IndexedMessage& m) {
            stored[m.number].append({id, m});
            return true;
        });
        SqliteStatement update = m_db.prepare(
            "UPDATE boards SET size = ?2, modified = ?3, fingerprint = ?4, hash = ?5 WHERE id = ?1");
        update.bind(1, boardId)
            .bind(2, stamp.size)
            .bind(3, stamp.modified)
            .bind(4, fingerprint)
            .bind(5, qint64(hash));
        if (!update.run())
            return fail();
    } else {
        SqliteStatement insert = m_db.prepare(
            "INSERT INTO boards(name, size, modified, fingerprint, hash) VALUES(?1, ?2, ?3, ?4, ?5)");
        insert.bind(1, name)
            .bind(2, stamp.size)
            .bind(3, stamp.modified)
            .bind(4, fingerprint)
            .bind(5, qint64(hash));
        if (!insert.run())
            return fail();
        boardId = m_db.lastInsertRowId();
    }

    SqliteStatement insertMessage =
        m_db.prepare("INSERT INTO messages(board, bangou, tree, number, title, name, date, memo, shown)"
                     " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    SqliteStatement movePlaces = m_db.prepare("UPDATE messages SET bangou = ?2, tree = ?3 WHERE id = ?1");
    SqliteStatement insertKeys =
        m_db.prepare("INSERT INTO keys(rowid, shown, memo, title, name) VALUES(?1, ?2, ?3, ?4, ?5)");
    for (const IndexedMessage& m : messages) {
        Stored* same = nullptr;
        if (auto it = stored.find(m.number); it != stored.end()) {
            for (Stored& candidate : *it) {
                const IndexedMessage& old = candidate.message;
                if (!candidate.kept && old.title == m.title && old.name == m.name && old.date == m.date &&
                    old.memo == m.memo && old.shown == m.shown) {
                    same = &candidate;
                    break;
                }
            }
        }
        if (same) {
            same->kept = true;
            if (same->message.bangou != m.bangou || same->message.tree != m.tree) {
                movePlaces.bind(1, same->id).bind(2, qint64(m.bangou)).bind(3, qint64(m.tree));
                if (!movePlaces.run())
                    return fail();
            }
            continue;
        }
        insertMessage.bind(1, boardId).bind(2, qint64(m.bangou)).bind(3, qint64(m.tree)).bind(4, m.number);
        insertMessage.bind(5, m.title).bind(6, m.name).bind(7, m.date).bind(8, m.memo).bind(9, m.shown);
        if (!insertMessage.run())
            return fail();
        insertKeys.bind(1, m_db.lastInsertRowId());
        insertKeys.bind(2, ftsForm(m.shown)).bind(3, ftsForm(m.memo));
        insertKeys.bind(4, ftsForm(m.title)).bind(5, ftsForm(m.name));
        if (!insertKeys.run())
            return fail();
    }
    for (const QList<Stored>& list : std::as_const(stored)) {
        for (const Stored& old : list) {
            if (!old.kept && !deleteMessage(old.id, old.message))
                return fail();
        }
    }
    if (!m_db.exec("RELEASE board;"))
        return fail();
    return true;
}

bool SearchIndexStore::deleteMessage(qint64 id, const IndexedMessage& message)
{
    // The index holds no copy of the texts: removing an entry means giving it the indexed
    // forms it was made from, which follow from the stored texts.
    SqliteStatement remove = m_db.prepare(
        "INSERT INTO keys(keys, rowid, shown, memo, title, name) VALUES('delete', ?1, ?2, ?3, ?4, ?5)");
    remove.bind(1, id);
    remove.bind(2, ftsForm(message.shown)).bind(3, ftsForm(message.memo));
    remove.bind(4, ftsForm(message.title)).bind(5, ftsForm(message.name));
    if (!remove.run())
        return false;
    SqliteStatement drop = m_db.prepare("DELETE FROM messages WHERE id = ?1");
    drop.bind(1, id);
    return drop.run();
}

bool SearchIndexStore::beginBatch()
{
    return m_db.exec("BEGIN IMMEDIATE;");
}

bool SearchIndexStore::commitBatch()
{
    if (m_db.exec("COMMIT;"))
        return true;
    m_error = m_db.currentError();
    m_db.exec("ROLLBACK;");
    return false;
}

bool SearchIndexStore::restampBoard(const QString& name, const FileStamp& stamp)
{
    SqliteStatement update = m_db.prepare("UPDATE boards SET size = ?2, modified = ?3 WHERE name = ?1");
    update.bind(1, name).bind(2, stamp.size).bind(3, stamp.modified);
    if (!update.run()) {
        m_error = m_db.currentError();
        return false;
    }
    return true;
}

bool SearchIndexStore::removeBoard(const QString& name)
{
    const QHash<QString, Board> known = boards();
    const auto it = known.constFind(name);
    if (it == known.constEnd())
        return true;
    if (!m_db.exec("SAVEPOINT board;"))
        return false;
    SqliteStatement drop = m_db.prepare("DELETE FROM boards WHERE id = ?1");
    drop.bind(1, it->id);
    if (!deleteBoardRows(it->id) || !drop.run() || !m_db.exec("RELEASE board;")) {
        m_error = m_db.currentError();
        m_db.exec("ROLLBACK TO board; RELEASE board;");
        return false;
    }
    return true;
}

bool SearchIndexStore::checkIntegrity()
{
    SqliteStatement check = m_db.prepare("PRAGMA integrity_check");
    if (!check.step() || check.text(0) != u"ok") {
        m_error = QStringLiteral("integrity check failed");
        return false;
    }
    if (!m_db.exec("INSERT INTO keys(keys) VALUES('integrity-check');")) {
        m_error = m_db.error();
        return false;
    }
    return true;
}

QList<std::pair<qint64, qint64>> SearchIndexStore::candidates(FindKind kind,
                                                              const QString& indexedNeedle) const
{
    QList<std::pair<qint64, qint64>> found;
    if (indexedNeedle.toUcs4().size() >= 3) {
        SqliteStatement select = m_db.prepare(
            "SELECT messages.board, messages.id FROM keys JOIN messages ON messages.id = keys.rowid"
            " WHERE keys MATCH ?1");
        select.bind(1, phraseQuery(kind, indexedNeedle));
        while (select.step())
            found.append({select.integer(0), select.integer(1)});
        return found;
    }
    // One or two characters: the messages holding a trigram that begins with them.
    SqliteStatement select = m_db.prepare(
        "SELECT DISTINCT messages.board, messages.id FROM keys_instances"
        " JOIN messages ON messages.id = keys_instances.doc"
        " WHERE keys_instances.term >= ?1 AND keys_instances.term <= ?2 AND keys_instances.col = ?3");
    const QString last = QString::fromUcs4(U"\U0010FFFF\U0010FFFF");
    select.bind(1, indexedNeedle).bind(2, indexedNeedle + last).bind(3, QString::fromLatin1(columnOf(kind)));
    while (select.step())
        found.append({select.integer(0), select.integer(1)});
    return found;
}

void SearchIndexStore::forEachMessage(qint64 boardId, const QList<qint64>* only,
                                      const MessageVisitor& each) const
{
    SqliteStatement select = m_db.prepare(
        only ? "SELECT bangou, tree, number, title, name, date, memo, shown, id FROM messages WHERE id = ?1"
             : "SELECT bangou, tree, number, title, name, date, memo, shown, id FROM messages WHERE board = "
               "?1");
    const auto visit = [&select, &each] {
        while (select.step()) {
            IndexedMessage m;
            m.bangou = int(select.integer(0));
            m.tree = int(select.integer(1));
            m.number = select.text(2);
            m.title = select.text(3);
            m.name = select.text(4);
            m.date = select.text(5);
            m.memo = select.text(6);
            m.shown = select.text(7);
            if (!each(select.integer(8), m))
                return false;
        }
        return true;
    };
    if (!only) {
        select.bind(1, boardId);
        visit();
        return;
    }
    for (qint64 id : *only) {
        select.bind(1, id);
        const bool goOn = visit();
        select.reset();
        if (!goOn)
            return;
    }
}

} // namespace tavrel
