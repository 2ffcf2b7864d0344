#pragma once

// One run of the log cutter: cuts one downloaded page into message records and merges them
// into its board log file (or, for the file named "message", into the MyDesk message log).
// The run reads the page and the file, decides whether the board is new, retitled or
// restarted, fills the header, adds the messages not yet stored and writes the file once,
// atomically, when its body is not empty. A retitled or restarted board keeps its old file as
// a backup, made just before the new file replaces it, so the board log file's name always
// holds a complete file, old or new. From reading the board log file to writing it the run
// holds the lock of its folder (FolderLock), so that two cutters never merge into one file at
// once.

#include "store/AppendableBoardLog.h"
#include "store/ServiceHosts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tavrel {

struct LogCutterResult
{
    // 0 when the run finished, written or not; 1 when the board log file could not be read,
    // moved aside or written.
    int exitStatus = 0;
    // The lines for standard error.
    QStringList errorLines;
};

class LogCutter
{
public:
    // Comment links are taken only when they lead to the hosts of `configuration`.
    LogCutter(QString boardLogPath, QString pagePath, const ServiceConfiguration& configuration);

    // The moment that fills the parts of a date a page lacks (by default the time the run
    // starts).
    void setNow(const QDateTime& now) { m_now = now; }

    LogCutterResult run();

    // The command line without the program name: exactly the board log file and the page.
    static LogCutterResult runCommandLine(const QStringList& arguments,
                                          const ServiceConfiguration& configuration);

private:
    bool boardLogExists() const;
    LogCutterResult cutBoardPage(AppendableBoardLog& log, const QString& page);
    LogCutterResult cutMyDeskPage(AppendableBoardLog& log, const QString& page);
    // Decides whether the board is new, retitled or restarted and applies it in memory,
    // deriving the names.
    void settleIdentity(AppendableBoardLog& log, const QString& page, bool checkRestart);
    void startAfresh(AppendableBoardLog& log);
    LogCutterResult write(const AppendableBoardLog& log) const;

    QString m_boardLogPath;
    QString m_pagePath;
    ServiceHosts m_hosts;
    QDateTime m_now;
    // The board starts afresh: the old file becomes a backup when the new one is written.
    bool m_startsAfresh = false;
};

} // namespace tavrel
