#pragma once

// A small wrapper over an SQLite connection and its prepared statements, for the search
// index. Each thread uses a connection of its own. Failures are reported as texts naming
// SQLite's reason; nothing throws.

#include <QByteArray>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace tavrel {

class SqliteStatement
{
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return m_statement != nullptr; }
    // Parameters count from 1.
    SqliteStatement& bind(int index, const QString& text);
    SqliteStatement& bind(int index, qint64 value);
    // The next row; false at the end or on an error (see failed() and error()).
    bool step();
    // Runs a statement that returns no rows; false on an error.
    bool run();
    // Makes the statement ready to run again; a failure stays recorded.
    void reset();

    QString text(int column) const;
    qint64 integer(int column) const;
    // The column of the current row holds NULL.
    bool isNull(int column) const;
    // Preparing, binding or a step failed.
    bool failed() const { return m_failed; }
    // Why, in SQLite's words; empty when nothing failed.
    QString error() const;

private:
    void fail();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool m_failed = false;
    QString m_error;
};

class SqliteDatabase
{
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (creating when asked) the database at `path`; false with error() set.
    bool open(const QString& path, bool create);
    // Closing this connection neither checkpoints nor deletes the log and the shared-memory
    // file: for a reader whose file another connection may have deleted and made anew by the
    // same name, whose files its close would otherwise delete.
    bool leaveFilesOnClose();
    // Drops the pages this connection keeps in memory, so the next statements read the file as
    // it is now.
    void releaseMemory();
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Runs one or more statements without results.
    bool exec(const char* sql);
    SqliteStatement prepare(const char* sql) const { return SqliteStatement(m_db, sql); }
    qint64 lastInsertRowId() const;

    // The last failure, with SQLite's reason.
    const QString& error() const { return m_error; }
    QString currentError() const;

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

} // namespace tavrel
