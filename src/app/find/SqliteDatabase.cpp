/*
 * Wraps an SQLite connection and its prepared statements so that callers get booleans and error
 * texts instead of result codes. SqliteDatabase opens, configures and closes the connection and
 * makes statements through prepare(). Each SqliteStatement owns its prepared handle and finalizes
 * it when destroyed or move-assigned; it keeps the connection pointer only to read error messages.
 * A statement's first failure is latched: later failures keep the first message, and step() no
 * longer runs once anything has failed. The expected order is prepare, bind (parameters from 1),
 * then step() until false or run(), then reset() before the next use.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace tavrel {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql)
    : m_db(db)
{
    // Without a connection, prepare is never called and fail() records "no database". Either way
    // the handle ends up null, so isValid() is false and bind, step and reset skip SQLite.
    if (!db || sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
        fail();
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

// Only the first failure's message is kept; later failures leave m_error alone and just keep the
// flag set.
void SqliteStatement::fail()
{
    // The connection's message is replaced by its next call: it is kept at once.
    if (!m_failed)
        m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no database");
    m_failed = true;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

// The source is left with null pointers, so its destructor finalizes nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_failed(other.m_failed)
    , m_error(std::move(other.m_error))
{}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    // Without this guard, a self-move would finalize the handle and then take back the same, now
    // finalized, pointer.
    if (this != &other) {
        // The handle already held is finalized first, or it would leak when replaced.
        sqlite3_finalize(m_statement);
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_failed = other.m_failed;
        m_error = std::move(other.m_error);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& text)
{
    if (m_statement) {
        // SQLite copies the UTF-16 text (SQLITE_TRANSIENT) and stores it in the database's
        // encoding; the search index creates its file in UTF-16le, so no conversion is needed.
        static const char16_t empty[1] = {0};
        // A null QString is bound through a static empty buffer, so the parameter gets empty text
        // rather than SQL NULL.
        const void* data =
            text.isNull() ? static_cast<const void*>(empty) : static_cast<const void*>(text.utf16());
        // The length is in bytes, two per UTF-16 unit: "abc" binds 6 bytes.
        if (sqlite3_bind_text16(m_statement, index, data, int(text.size() * 2), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            fail();
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value)
{
    if (m_statement && sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        fail();
    return *this;
}

bool SqliteStatement::step()
{
    // After a failure the statement is never stepped again, not even after reset().
    if (!m_statement || m_failed)
        return false;
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end of rows and records nothing; any other code, such as
    // SQLITE_BUSY once the busy timeout runs out, becomes a failure.
    if (result != SQLITE_DONE)
        fail();
    return false;
}

bool SqliteStatement::run()
{
    // step()'s result is ignored, so a statement that yields a row still succeeds; ok also
    // reflects an earlier bind failure.
    step();
    const bool ok = m_statement && !m_failed;
    // The statement is reset even on failure, so it can be reused; the failure stays recorded.
    reset();
    return ok;
}

void SqliteStatement::reset()
{
    if (m_statement) {
        sqlite3_reset(m_statement);
        // Clearing the bindings sets every parameter to NULL, so each run must bind all parameters
        // again.
        sqlite3_clear_bindings(m_statement);
    }
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its size, so the byte count is that of the UTF-16 form; a NULL
    // column gives a null pointer and so a null QString.
    const void* data = sqlite3_column_text16(m_statement, column);
    if (!data)
        return QString();
    const int bytes = sqlite3_column_bytes16(m_statement, column);
    // Bytes are halved into UTF-16 units: 10 bytes give 5 QChars.
    return QString(reinterpret_cast<const QChar*>(data), bytes / 2);
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::error() const
{
    return m_failed ? m_error : QString();
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open(const QString& path, bool create)
{
    // Closing first means reopening never leaks the previous connection.
    close();
    // NOMUTEX drops SQLite's per-connection locking, which relies on each connection being used by
    // a single thread.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (result != SQLITE_OK) {
        // sqlite3_open_v2 usually returns a handle even when it fails, and that handle carries the
        // better message; it must still be closed, which close() does.
        m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(result));
        close();
        return false;
    }
    // A reader waits a little for the writer's commit instead of failing at once.
    sqlite3_busy_timeout(m_db, 2000);
    return true;
}

bool SqliteDatabase::leaveFilesOnClose()
{
    // Success leaves m_error untouched; on a closed connection the error reads "no database".
    if (m_db && sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK)
        return true;
    m_error = currentError();
    return false;
}

void SqliteDatabase::releaseMemory()
{
    if (m_db)
        sqlite3_db_release_memory(m_db);
}

void SqliteDatabase::close()
{
    // sqlite3_close_v2 defers the actual close until every statement of the connection is
    // finalized, so statements may outlive this call.
    if (m_db)
        sqlite3_close_v2(m_db);
    // Clearing the pointer makes repeated close() calls and the destructor harmless.
    m_db = nullptr;
}

bool SqliteDatabase::exec(const char* sql)
{
    char* message = nullptr;
    if (!m_db || sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // A null connection never reaches sqlite3_exec, so message stays null and the text is "no
        // database"; SQLite's message is freed with sqlite3_free.
        m_error = message ? QString::fromUtf8(message) : QStringLiteral("no database");
        sqlite3_free(message);
        return false;
    }
    return true;
}

qint64 SqliteDatabase::lastInsertRowId() const
{
    // A closed connection gives 0.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

QString SqliteDatabase::currentError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no database");
}

} // namespace tavrel
