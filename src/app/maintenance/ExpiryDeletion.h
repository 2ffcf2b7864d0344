#pragma once

// Expiry deletion without a window: the expiry rule (ExpiryRule) applied to a board log file
// in memory, to one file, and to every board log file of a Warehouse folder.
//
// What stays of a board: the records the rule keeps, each with "IndentLevel" "0"; "MidokuSu"
// recounted; "ForumName", when absent or empty, the third part of the title split at the
// board title separator (when the title has more than three parts); "BoardName", when absent
// or empty, derived from the title as everywhere else (BoardNames.h).
//
// A file is written back (whole and atomically) only when a record went or the header
// changed, so a run over an unchanged store writes nothing. A file that is not a readable
// board log file is left alone; one that cannot be written stays as it was.

#include "store/BoardLogFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrel {

class ExpiryDeletion
{
public:
    // `separator` splits a board's title for its forum name; an empty one stands for
    // FULLWIDTH COLON.
    ExpiryDeletion(const QDateTime& now, const QString& separator);

    struct BoardChange
    {
        int removed = 0;
        int kept = 0;
        bool headerChanged = false;

        bool changed() const { return removed > 0 || headerChanged; }
    };
    // Applies the deletion to a board in memory.
    BoardChange apply(BoardLogFile& board) const;

    enum class Outcome
    {
        // Not a readable board log file: left alone.
        Unreadable,
        // Nothing removed and the header as it was: not written.
        Unchanged,
        Written,
        // Could not be written: the file stays as it was.
        NotWritten,
    };
    struct FileResult
    {
        Outcome outcome = Outcome::Unreadable;
        BoardChange change;
        // Why a file was unreadable or not written.
        QString error;
    };
    FileResult deleteFromFile(const QString& path) const;

    struct RunCounts
    {
        int files = 0;
        int written = 0;
        int unchanged = 0;
        int unreadable = 0;
        int notWritten = 0;
        int removedRecords = 0;
    };
    struct RunCallbacks
    {
        // Before each entry of the folder, with its position among them (for the progress).
        std::function<void(int index, int count, const QString& name)> entryStarted;
        // After each board log file.
        std::function<void(const QString& name, const FileResult& result)> fileDone;
        // Asked between files; true ends the run there.
        std::function<bool()> shouldStop;
    };
    // Runs over every entry of `warehousePath` in listing order, skipping names that begin
    // with "." or "_" and entries that are not files. One file at a time.
    RunCounts runOverWarehouse(const QString& warehousePath, const RunCallbacks& callbacks = {}) const;

    // Every entry of the folder by name, dot-names included.
    static QStringList warehouseEntries(const QString& warehousePath);

private:
    QDateTime m_now;
    QString m_titleSeparator;
};

} // namespace tavrel
