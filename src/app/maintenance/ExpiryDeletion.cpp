/*
 * Applies ExpiryRule to board log files. apply() compacts a board's message list in memory and
 * fills in its header. deleteFromFile() reads one file, applies the rule and writes the file back
 * only when something changed. runOverWarehouse() lists a folder once, sends each regular file
 * through deleteFromFile(), tallies the outcomes and calls whichever callbacks are set. The moment
 * and the separator are fixed at construction, so every file of a run is judged against the same
 * time.
 */
#include "app/maintenance/ExpiryDeletion.h"

#include "app/maintenance/ExpiryRule.h"
#include "store/BoardNames.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

namespace {

const QString zeroLevel = QStringLiteral("0");

// "ForumName" from a title split at `separator`: the third of more than three parts.
std::optional<QString> forumNameAt(const QString& title, const QString& separator)
{
    const QList<QStringView> parts = QStringView(title).split(separator);
    // For "A:B:C:D" split at ":", there are four parts and "C" is returned; "A:B:C" has only three
    // parts and gives no forum name.
    if (parts.size() <= 3)
        return std::nullopt;
    return parts.at(2).toString();
}

} // namespace

ExpiryDeletion::ExpiryDeletion(const QDateTime& now, const QString& separator)
    : m_now(now)
    , m_titleSeparator(separator.isEmpty() ? QString(QChar(titleSeparator)) : separator)
{}

ExpiryDeletion::BoardChange ExpiryDeletion::apply(BoardLogFile& board) const
{
    BoardLogHeader& header = board.header();
    // A copy of the header as read, so headerChanged reports only real differences and an
    // unchanged board is not written.
    const BoardLogHeader before = header;
    const ExpiryRule rule(header, m_now);

    BoardChange change;
    QList<MessageRecord>& body = board.body();
    int unread = 0;
    qsizetype kept = 0;
    // Compacts in place, with kept as the next free slot. With five records where the second goes,
    // records three to five each move down one slot and the list is cut to four. Nothing moves
    // until a record has gone.
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (rule.removes(body[i])) {
            ++change.removed;
            continue;
        }
        if (kept != i)
            body[kept] = std::move(body[i]);
        MessageRecord& record = body[kept++];
        if (record.indentLevel() != zeroLevel)
            record.setIndentLevel(zeroLevel);
        // Only records that stay are counted as unread; the bool adds 0 or 1.
        unread += record.isUnread();
    }
    body.resize(kept);
    change.kept = int(kept);

    header.setMidokuSu(QString::number(unread));
    if (header.forumName().isEmpty()) {
        if (std::optional<QString> forum = forumNameAt(header.kaigishitsuName(), m_titleSeparator))
            header.setForumName(std::move(*forum));
    }
    if (header.boardName().isEmpty())
        header.setBoardName(boardNameFromTitle(header.kaigishitsuName()));
    // Resetting IndentLevel does not count as a change by itself, so it reaches the file only when
    // a record went or the header differs.
    change.headerChanged = header != before;
    return change;
}

ExpiryDeletion::FileResult ExpiryDeletion::deleteFromFile(const QString& path) const
{
    FileResult result;
    // read() fills result.error when it fails, and the file is then left untouched as Unreadable.
    std::optional<BoardLogFile> board = BoardLogFile::read(path, &result.error);
    if (!board) {
        result.outcome = Outcome::Unreadable;
        return result;
    }
    result.change = apply(*board);
    if (!result.change.changed()) {
        result.outcome = Outcome::Unchanged;
        return result;
    }
    result.outcome = board->write(path, &result.error) ? Outcome::Written : Outcome::NotWritten;
    return result;
}

QStringList ExpiryDeletion::warehouseEntries(const QString& warehousePath)
{
    return QDir(warehousePath)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

ExpiryDeletion::RunCounts ExpiryDeletion::runOverWarehouse(const QString& warehousePath,
                                                           const RunCallbacks& callbacks) const
{
    RunCounts counts;
    const QDir warehouse(warehousePath);
    const QStringList names = warehouseEntries(warehousePath);
    for (int i = 0; i < names.size(); ++i) {
        // The stop request is checked before each entry, so a run ends between files, never inside
        // one.
        if (callbacks.shouldStop && callbacks.shouldStop())
            break;
        const QString& name = names[i];
        // Fired for every listed entry, skipped ones included, so index runs over all names;
        // counts.files counts only the regular files handled below.
        if (callbacks.entryStarted)
            callbacks.entryStarted(i, int(names.size()), name);
        if (name.startsWith(u'.') || name.startsWith(u'_'))
            continue;
        const QString path = warehouse.filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        ++counts.files;
        const FileResult result = deleteFromFile(path);
        switch (result.outcome) {
        case Outcome::Unreadable:
            ++counts.unreadable;
            break;
        case Outcome::Unchanged:
            ++counts.unchanged;
            break;
        case Outcome::Written:
            ++counts.written;
            // Removed records are added only for files actually written, so a file that could not
            // be written adds none.
            counts.removedRecords += result.change.removed;
            break;
        case Outcome::NotWritten:
            ++counts.notWritten;
            break;
        }
        if (callbacks.fileDone)
            callbacks.fileDone(name, result);
    }
    return counts;
}

} // namespace tavrel
