#include "SearchIndexStore.h"

#include "app/find/CharacterKeys.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

QString SearchIndexStore::damageOf(const QString& path, bool withLog)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {}; // none there, or unreadable: opening it says why
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("the index file is empty");
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return QStringLiteral("the index file is cut short");
    const auto byte = [&header](int i) { return uchar(header[i]); };
    if (QByteArrayView(header).first(16) != QByteArrayView("SQLite format 3", 16))
        return QStringLiteral("the index file does not begin with SQLite's header");
    const qint64 pageSize = byte(16) == 0 && byte(17) == 1 ? 65536 : (byte(16) << 8) | byte(17);
    // The page size is a power of two; the format versions are 1 or 2; the payload fractions
    // are fixed.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || byte(18) < 1 || byte(18) > 2 || byte(19) < 1 ||
        byte(19) > 2 || byte(21) != 64 || byte(22) != 32 || byte(23) != 32)
        return QStringLiteral("the index file's header is damaged");
    // Pages are written whole, and a checkpoint truncates only to a whole page.
    if (size % pageSize != 0)
        return QStringLiteral("the index file ends inside a page");
    if (!withLog)
        return {};

    QFile log(path + QStringLiteral("-wal"));
    if (!log.open(QIODevice::ReadOnly) || log.size() == 0)
        return {};
    const QByteArray logHeader = log.read(32);
    if (logHeader.size() < 32)
        return QStringLiteral("the index's log is cut short");
    const auto word = [&logHeader](int at) {
        return quint32(uchar(logHeader[at])) << 24 | quint32(uchar(logHeader[at + 1])) << 16 |
               quint32(uchar(logHeader[at + 2])) << 8 | quint32(uchar(logHeader[at + 3]));
    };
    if ((word(0) & ~1u) != 0x377f0682u || word(4) != 3007000u || word(8) != quint32(pageSize))
        return QStringLiteral("the index's log does not begin with SQLite's log header");
    // A log holds whole frames: a header of 24 bytes and a page each. SQLite would silently
    // drop what follows a cut, and the index would lack what it was told it holds.
    if ((log.size() - 32) % (pageSize + 24) != 0)
        return QStringLiteral("the index's log ends inside a page");
    return {};
}

SearchIndexStore::FilesLook SearchIndexStore::lookAt(const QString& path)
{
    FilesLook look{};
    qint64* field = look.data();
    for (const QString& name : {path, QString(path + QStringLiteral("-wal"))}) {
        struct stat info
        {};
        if (::stat(QFile::encodeName(name).constData(), &info) == 0) {
            field[0] = qint64(info.st_ino);
            field[1] = qint64(info.st_size);
            field[2] = qint64(info.st_mtim.tv_sec);
            field[3] = qint64(info.st_mtim.tv_nsec);
            field[4] = qint64(info.st_ctim.tv_sec);
            field[5] = qint64(info.st_ctim.tv_nsec);
        }
        field += 6;
    }
    return look;
}

bool SearchIndexStore::fail(const QString& reason) const
{
    m_error = reason;
    return false;
}

bool SearchIndexStore::open(const QString& path, QString* error, bool repair)
{
    m_db.close();
    m_damage.clear();
    if (repair) {
        // Damage SQLite itself would not see (it drops a log it cannot use) or only see later.
        m_damage = damageOf(path, true);
        if (!m_damage.isEmpty())
            removeFiles(path);
    }
    bool existed = QFileInfo::exists(path);
    for (int attempt = 0; attempt < (repair ? 2 : 1); ++attempt) {
        m_otherVersion = false;
        if (!m_db.open(path, repair))
            m_error = m_db.error();
        else if (createSchema())
            return true;
        m_db.close();
        if (!repair)
            break;
        // Damaged or of another version: it is only derived data, so it starts again.
        if (existed && !m_otherVersion && m_damage.isEmpty())
            m_damage = m_error;
        removeFiles(path);
        existed = false;
    }
    if (error)
        *error = m_error;
    return false;
}

bool SearchIndexStore::openForSearching(const QString& path, QString* error)
{
    m_db.close();
    const auto failed = [this, error](const QString& reason) {
        m_error = reason;
        m_db.close();
        if (error)
            *error = reason;
        return false;
    };
    if (!m_db.open(path, false) || !m_db.leaveFilesOnClose())
        return failed(m_db.error());
    if (!m_db.exec("PRAGMA cache_size = -32000;"))
        return failed(m_db.error());
    SqliteStatement version = m_db.prepare("SELECT value FROM meta WHERE key = 'version'");
    if (!version.step())
        return failed(version.failed() ? version.error() : QStringLiteral("the index has no version"));
    if (version.text(0) != formatVersion())
        return failed(QStringLiteral("index of another version"));
    return true;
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
        return fail(m_db.error());
    SqliteStatement version = m_db.prepare("SELECT value FROM meta WHERE key = 'version'");
    if (version.step()) {
        if (version.text(0) != formatVersion()) {
            m_otherVersion = true;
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
        m_error = m_db.error();
        m_db.exec("ROLLBACK;");
        return false;
    }
    SqliteStatement insert = m_db.prepare("INSERT INTO meta(key, value) VALUES('version', ?1)");
    insert.bind(1, formatVersion());
    if (!insert.run()) {
        m_error = insert.error();
        m_db.exec("ROLLBACK;");
        return false;
    }
    if (!m_db.exec("COMMIT;")) {
        m_error = m_db.error();
        m_db.exec("ROLLBACK;");
        return false;
    }
    return true;
}

std::optional<QHash<QString, SearchIndexStore::Board>> SearchIndexStore::boards() const
{
    QHash<QString, Board> boards;
    SqliteStatement select = m_db.prepare("SELECT id, name, size, modified, fingerprint, hash FROM boards");
    while (select.step()) {
        if (select.isNull(1) || select.isNull(4)) {
            fail(QStringLiteral("a board entry of the index is damaged"));
            return std::nullopt;
        }
        Board board;
        board.id = select.integer(0);
        board.stamp = {select.integer(2), select.integer(3)};
        board.fingerprint = select.text(4);
        board.hash = quint64(select.integer(5));
        boards.insert(select.text(1), board);
    }
    if (select.failed()) {
        fail(select.error());
        return std::nullopt;
    }
    return boards;
}

bool SearchIndexStore::deleteBoardRows(qint64 boardId)
{
    QList<std::pair<qint64, IndexedMessage>> rows;
    const bool read = forEachMessage(boardId, nullptr, [&rows](qint64 id, const IndexedMessage& m) {
        rows.append({id, m});
        return true;
    });
    if (!read)
        return false;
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
        return fail(m_db.error());
    // Keeps the first reason: the rollback's own message would replace it.
    const auto failWith = [this](const QString& reason) {
        m_error = reason;
        m_db.exec("ROLLBACK TO board; RELEASE board;");
        return false;
    };
    const std::optional<QHash<QString, Board>> known = boards();
    if (!known)
        return failWith(m_error);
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
    if (const auto it = known->constFind(name); it != known->constEnd()) {
        boardId = it->id;
        const bool read = forEachMessage(boardId, nullptr, [&stored](qint64 id, const IndexedMessage& m) {
            stored[m.number].append({id, m});
            return true;
        });
        if (!read)
            return failWith(m_error);
        SqliteStatement update = m_db.prepare(
            "UPDATE boards SET size = ?2, modified = ?3, fingerprint = ?4, hash = ?5 WHERE id = ?1");
        update.bind(1, boardId)
            .bind(2, stamp.size)
            .bind(3, stamp.modified)
            .bind(4, fingerprint)
            .bind(5, qint64(hash));
        if (!update.run())
            return failWith(update.error());
    } else {
        SqliteStatement insert = m_db.prepare(
            "INSERT INTO boards(name, size, modified, fingerprint, hash) VALUES(?1, ?2, ?3, ?4, ?5)");
        insert.bind(1, name)
            .bind(2, stamp.size)
            .bind(3, stamp.modified)
            .bind(4, fingerprint)
            .bind(5, qint64(hash));
        if (!insert.run())
            return failWith(insert.error());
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
                    return failWith(movePlaces.error());
            }
            continue;
        }
        insertMessage.bind(1, boardId).bind(2, qint64(m.bangou)).bind(3, qint64(m.tree)).bind(4, m.number);
        insertMessage.bind(5, m.title).bind(6, m.name).bind(7, m.date).bind(8, m.memo).bind(9, m.shown);
        if (!insertMessage.run())
            return failWith(insertMessage.error());
        insertKeys.bind(1, m_db.lastInsertRowId());
        insertKeys.bind(2, ftsForm(m.shown)).bind(3, ftsForm(m.memo));
        insertKeys.bind(4, ftsForm(m.title)).bind(5, ftsForm(m.name));
        if (!insertKeys.run())
            return failWith(insertKeys.error());
    }
    for (const QList<Stored>& list : std::as_const(stored)) {
        for (const Stored& old : list) {
            if (!old.kept && !deleteMessage(old.id, old.message))
                return failWith(m_error);
        }
    }
    if (!m_db.exec("RELEASE board;"))
        return failWith(m_db.error());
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
        return fail(remove.error());
    SqliteStatement drop = m_db.prepare("DELETE FROM messages WHERE id = ?1");
    drop.bind(1, id);
    if (!drop.run())
        return fail(drop.error());
    return true;
}

bool SearchIndexStore::beginBatch()
{
    return m_db.exec("BEGIN IMMEDIATE;") || fail(m_db.error());
}

bool SearchIndexStore::commitBatch()
{
    if (m_db.exec("COMMIT;"))
        return true;
    m_error = m_db.error();
    m_db.exec("ROLLBACK;");
    return false;
}

bool SearchIndexStore::beginReading()
{
    return m_db.exec("BEGIN;") || fail(m_db.error());
}

bool SearchIndexStore::endReading()
{
    return m_db.exec("COMMIT;") || fail(m_db.error());
}

bool SearchIndexStore::restampBoard(const QString& name, const FileStamp& stamp)
{
    SqliteStatement update = m_db.prepare("UPDATE boards SET size = ?2, modified = ?3 WHERE name = ?1");
    update.bind(1, name).bind(2, stamp.size).bind(3, stamp.modified);
    return update.run() || fail(update.error());
}

bool SearchIndexStore::removeBoard(const QString& name)
{
    const std::optional<QHash<QString, Board>> known = boards();
    if (!known)
        return false;
    const auto it = known->constFind(name);
    if (it == known->constEnd())
        return true;
    if (!m_db.exec("SAVEPOINT board;"))
        return fail(m_db.error());
    const auto failWith = [this](const QString& reason) {
        m_error = reason;
        m_db.exec("ROLLBACK TO board; RELEASE board;");
        return false;
    };
    if (!deleteBoardRows(it->id))
        return failWith(m_error);
    SqliteStatement drop = m_db.prepare("DELETE FROM boards WHERE id = ?1");
    drop.bind(1, it->id);
    if (!drop.run())
        return failWith(drop.error());
    if (!m_db.exec("RELEASE board;"))
        return failWith(m_db.error());
    return true;
}

bool SearchIndexStore::quickCheck()
{
    // One line of findings is enough to know.
    SqliteStatement check = m_db.prepare("PRAGMA quick_check(1)");
    if (!check.step())
        return fail(check.failed() ? check.error() : QStringLiteral("the quick check gave no answer"));
    if (QString answer = check.text(0); answer != u"ok") {
        // "*** in database main ***" and the finding, on lines of their own.
        answer.remove(QStringLiteral("*** in database main ***"));
        return fail(QStringLiteral("quick check: ") + answer.simplified());
    }
    return true;
}

bool SearchIndexStore::checkIntegrity()
{
    SqliteStatement check = m_db.prepare("PRAGMA integrity_check");
    if (!check.step() || check.text(0) != u"ok")
        return fail(QStringLiteral("integrity check failed"));
    if (!m_db.exec("INSERT INTO keys(keys) VALUES('integrity-check');"))
        return fail(m_db.error());
    return true;
}

std::optional<QList<std::pair<qint64, qint64>>>
SearchIndexStore::candidates(FindKind kind, const QString& indexedNeedle) const
{
    // Every entry of the trigram index belongs to a message; one that does not means the
    // index is damaged, and the search would miss what that message holds.
    const auto collect = [this](SqliteStatement& select) -> std::optional<QList<std::pair<qint64, qint64>>> {
        QList<std::pair<qint64, qint64>> found;
        while (select.step()) {
            if (select.isNull(1)) {
                fail(QStringLiteral("index entry %1 has no message").arg(select.integer(0)));
                return std::nullopt;
            }
            found.append({select.integer(1), select.integer(0)});
        }
        if (select.failed()) {
            fail(select.error());
            return std::nullopt;
        }
        return found;
    };
    if (indexedNeedle.toUcs4().size() >= 3) {
        SqliteStatement select = m_db.prepare(
            "SELECT keys.rowid, messages.board FROM keys LEFT JOIN messages ON messages.id = keys.rowid"
            " WHERE keys MATCH ?1");
        select.bind(1, phraseQuery(kind, indexedNeedle));
        return collect(select);
    }
    // One or two characters: the messages holding a trigram that begins with them.
    SqliteStatement select = m_db.prepare(
        "SELECT DISTINCT keys_instances.doc, messages.board FROM keys_instances"
        " LEFT JOIN messages ON messages.id = keys_instances.doc"
        " WHERE keys_instances.term >= ?1 AND keys_instances.term <= ?2 AND keys_instances.col = ?3");
    const QString last = QString::fromUcs4(U"\U0010FFFF\U0010FFFF");
    select.bind(1, indexedNeedle).bind(2, indexedNeedle + last).bind(3, QString::fromLatin1(columnOf(kind)));
    return collect(select);
}

bool SearchIndexStore::forEachMessage(qint64 boardId, const QList<qint64>* only,
                                      const MessageVisitor& each) const
{
    SqliteStatement select = m_db.prepare(
        only ? "SELECT bangou, tree, number, title, name, date, memo, shown, id, board FROM messages"
               " WHERE id = ?1"
             : "SELECT bangou, tree, number, title, name, date, memo, shown, id, board FROM messages"
               " WHERE board = ?1");
    // Reads the rows of the statement as it is bound; false when they end in an error, with
    // `rows` counting those read and `stopped` set when `each` asked to stop.
    const auto visit = [this, &select, &each, boardId](int& rows, bool& stopped) {
        while (select.step()) {
            ++rows;
            // Every text is stored, if only as the empty text: none is missing in a sound entry.
            for (int column = 0; column < 10; ++column) {
                if (select.isNull(column))
                    return fail(QStringLiteral("index entry %1 is damaged").arg(select.integer(8)));
            }
            if (select.integer(9) != boardId)
                return fail(QStringLiteral("index entry %1 is not of its board").arg(select.integer(8)));
            IndexedMessage m;
            m.bangou = int(select.integer(0));
            m.tree = int(select.integer(1));
            m.number = select.text(2);
            m.title = select.text(3);
            m.name = select.text(4);
            m.date = select.text(5);
            m.memo = select.text(6);
            m.shown = select.text(7);
            if (!each(select.integer(8), m)) {
                stopped = true;
                return true;
            }
        }
        return !select.failed() || fail(select.error());
    };
    int rows = 0;
    bool stopped = false;
    if (!only) {
        select.bind(1, boardId);
        return visit(rows, stopped);
    }
    for (qint64 id : *only) {
        select.bind(1, id);
        rows = 0;
        if (!visit(rows, stopped))
            return false;
        if (stopped)
            return true;
        // The trigram index named this message: it must be there.
        if (rows != 1)
            return fail(QStringLiteral("index entry %1 is missing").arg(id));
        select.reset();
    }
    return true;
}

} // namespace tavrel
