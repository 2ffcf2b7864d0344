#pragma once

// What the search index's two threads know together of its database file: which file is the
// current one (a number that grows each time the worker deletes the file and makes it anew),
// whether that file passed the check made when it was opened, and the failures that made the
// index step aside. Searches use the file only while it is checked and nothing failed since;
// every failure of a file is counted once, however many connections meet it.

#include <QMutex>
#include <QString>

namespace tavrel {

class IndexHealth
{
public:
    struct State
    {
        quint64 generation = 1;
        // The current file passed its check: searches may use it.
        bool checked = false;
        // No index can be kept: searches read the board log files.
        bool unusable = false;
        // How often the index stepped aside, and why the last time.
        int failures = 0;
        QString failure;
        // A file made anew after a failure is not yet filled: no whole indexing finished since.
        bool rebuilding = false;
    };

    enum class Verdict
    {
        // Known already (or of a file replaced since): nothing more to do.
        Known,
        // The file is to be deleted and made anew.
        Rebuild,
        // The file made anew failed too before it was filled: the index is given up.
        GiveUp,
    };

    State state() const;

    // The file the constructor opened was damaged and has been made anew.
    void replacedWhenOpened(const QString& reason);
    // Something failed on file `generation`.
    Verdict reportFailure(const QString& reason, quint64 generation);
    // No index can be kept, for `reason`; `announce`: as a failure the user is told of.
    void giveUp(const QString& reason, bool announce);
    // The worker deleted the file and makes it anew; returns the new generation.
    quint64 replaceFile();
    // The current file passed its check.
    void fileChecked();
    // Every board log file has been looked at and indexed on the current file.
    void wholeIndexingDone();

private:
    mutable QMutex m_mutex;
    State m_state;
    // The file whose failure was dealt with last (0: the one before the first).
    quint64 m_failedGeneration = quint64(-1);
};

} // namespace tavrel
