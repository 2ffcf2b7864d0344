#include "LogCutter.h"

#include "BoardIdentity.h"
#include "BoardPage.h"
#include "BoardPageMerge.h"
#include "FolderLock.h"
#include "MyDeskPageMerge.h"
#include "store/BackupLogFile.h"
#include "text/CharsetDetection.h"
#include "text/TextEncoding.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace tavrel {

namespace {

constexpr QStringView myDeskLogName = u"message";

LogCutterResult failure(QStringList lines)
{
    return LogCutterResult{1, std::move(lines)};
}

} // namespace

LogCutter::LogCutter(QString boardLogPath, QString pagePath, const ServiceConfiguration& configuration)
    : m_boardLogPath(std::move(boardLogPath))
    , m_pagePath(std::move(pagePath))
    , m_hosts(configuration)
{}

LogCutterResult LogCutter::runCommandLine(const QStringList& arguments,
                                          const ServiceConfiguration& configuration)
{
    if (arguments.size() != 2)
        return LogCutterResult{0, {QStringLiteral("Tavrel Log Cutter argument wrong!")}};
    return LogCutter(arguments.at(0), arguments.at(1), configuration).run();
}

bool LogCutter::boardLogExists() const
{
    const QFileInfo info(m_boardLogPath);
    return info.exists() || info.isSymLink();
}

LogCutterResult LogCutter::run()
{
    // One clock for the whole run.
    if (!m_now.isValid())
        m_now = QDateTime::currentDateTime();
    QFile pageFile(m_pagePath);
    if (!pageFile.open(QIODevice::ReadOnly))
        return {};
    // From reading the board log file to writing it, no other cutter works on its folder.
    const FolderLock lock(QFileInfo(m_boardLogPath).absolutePath());
    const QByteArray bytes = pageFile.readAll();
    pageFile.close();
    // The probe only serves to find the ASCII charset declaration.
    const QString probe = encoding::decodeIso2022JpLenient(bytes);
    if (bytes.isEmpty() || probe.isEmpty())
        return {};

    AppendableBoardLog log;
    if (boardLogExists()) {
        QString error;
        bool outOfMemory = false;
        std::optional<AppendableBoardLog> read =
            AppendableBoardLog::read(m_boardLogPath, &error, &outOfMemory);
        if (!read) {
            QStringList lines{QStringLiteral("cannot read board log file : ") + error};
            // Lack of memory says nothing against the file: it stays as it is (and the page
            // uncut, for a later run).
            if (outOfMemory)
                return failure(lines);
            // A broken file is kept aside, for the application to put back and report.
            QString moveError;
            if (const std::optional<QString> backup = BackupLogFile::moveToBackup(m_boardLogPath, &moveError))
                lines.append(QStringLiteral("moved to backup log file : ") + *backup);
            else
                lines.append(moveError);
            return failure(lines);
        }
        log = std::move(*read);
    } else {
        log.file().header() = BoardLogHeader::newFileHeader();
    }

    const Charset charset = detectCharsetForLogCutter(probe);
    const std::optional<QString> page = encoding::decode(bytes, charset);
    if (!page || page->isEmpty())
        return LogCutterResult{0, {QStringLiteral("failed file encoding : ") + m_pagePath}};

    const QString boardID = QFileInfo(m_boardLogPath).fileName();
    BoardLogHeader& header = log.file().header();
    if (header.forumID().isEmpty())
        header.setForumID(boardID);

    if (boardID == myDeskLogName)
        return cutMyDeskPage(log, *page);
    return cutBoardPage(log, *page);
}

void LogCutter::startAfresh(AppendableBoardLog& log)
{
    BoardIdentity::reset(log.file().header(), log.file().body());
    log.dropKeptRecords();
    // The old file stays in place until the new one replaces it (see write).
    m_startsAfresh = true;
}

void LogCutter::settleIdentity(AppendableBoardLog& log, const QString& page, bool checkRestart)
{
    BoardLogHeader& header = log.file().header();
    const QString title = BoardPage::decodedTitle(page);
    switch (BoardIdentity::decide(header, boardLogExists(), title, page, checkRestart, m_now)) {
    case BoardIdentity::Decision::TakeTitle:
        if (BoardPage::title(page))
            header.setKaigishitsuName(title);
        break;
    case BoardIdentity::Decision::Retitled:
        header.setKaigishitsuName(title);
        startAfresh(log);
        break;
    case BoardIdentity::Decision::Restarted:
        startAfresh(log);
        break;
    case BoardIdentity::Decision::Unchanged:
        break;
    }
    // After a fresh start this gives the new board's names at once.
    header.deriveNames();
}

LogCutterResult LogCutter::cutBoardPage(AppendableBoardLog& log, const QString& page)
{
    settleIdentity(log, page, true);
    BoardPageMerge::merge(log, page, m_hosts, m_now);
    return write(log);
}

LogCutterResult LogCutter::cutMyDeskPage(AppendableBoardLog& log, const QString& page)
{
    settleIdentity(log, page, false);
    // A message the log holds already is not added again (the page may be cut a second time
    // after a cut that was cut short).
    MyDeskPageMerge::merge(log, page, m_now);
    return write(log);
}

LogCutterResult LogCutter::write(const AppendableBoardLog& log) const
{
    // Nothing to keep: a new board is not created, and a board that starts afresh without a
    // message keeps its old file.
    if (log.recordCount() == 0)
        return {};
    // A board that starts afresh first gives its old file a backup name, then the new file
    // replaces it under its own name: at every moment the name holds the old or the new file.
    QString error;
    std::optional<QString> backup;
    if (m_startsAfresh) {
        backup = BackupLogFile::keepAsBackup(m_boardLogPath, &error);
        if (!backup)
            return failure({QStringLiteral("cannot back up board log file : ") + error});
    }
    bool written = false;
    try {
        written = log.write(m_boardLogPath, &error);
    } catch (const std::bad_alloc&) {
        error = m_boardLogPath + QStringLiteral(": not enough memory to write the file");
    }
    if (!written) {
        // The old file is still in place: the backup made for it would only be a duplicate.
        if (backup)
            QFile::remove(*backup);
        return failure({QStringLiteral("failed writing board log file : ") + error});
    }
    return {};
}

} // namespace tavrel
