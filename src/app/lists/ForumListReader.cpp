/*
 * Reads forum rows from the first board list block of a forum list page, and narrows them to the
 * rows whose forum URL ends in "top.go". Lines are classified by BoardListLine in page order. A
 * forum line opens a new entry, and the caption, URL and BBSINI lines that follow fill in its
 * fields. An entry is added when the next different forum line or the end of the block closes it.
 */
#include "app/lists/ForumListReader.h"

#include "app/lists/BoardListBlock.h"
#include "app/lists/BoardListLine.h"
#include "app/lists/BoardListPage.h"
#include "store/SafeName.h"

namespace tavrel {

namespace {

// True when the URL's last path component, a trailing "/" aside, is "top.go" in any letter
// case ("…/top.go" and "…/top.go/"; never the host itself, as in "http://top.go/").
bool hasForumTopPath(QStringView url)
{
    const qsizetype scheme = url.indexOf(u"://");
    const qsizetype pathStart = url.indexOf(u'/', scheme < 0 ? 0 : scheme + 3);
    // A URL with no "/" after the host has no path to test.
    if (pathStart < 0)
        return false;
    QStringView path = url.sliced(pathStart);
    if (path.endsWith(u'/'))
        path.chop(1);
    const QStringView last = path.sliced(path.lastIndexOf(u'/') + 1);
    return last.compare(u"top.go", Qt::CaseInsensitive) == 0;
}

} // namespace

QList<ForumListEntry> ForumListReader::makeForumListArray(QStringView page, QStringList* skipped)
{
    QList<ForumListEntry> forums;
    const std::optional<QStringView> block = BoardListBlock::first(page);
    if (!block)
        return forums;
    ForumListEntry current;
    // Lines before the first forum line fill an entry with no go command, which is dropped here.
    // An unsafe go command is reported through skipped when the caller gave one.
    const auto emitCurrent = [&] {
        if (current.goCommand.isEmpty())
            return;
        if (isSafeDataName(current.goCommand))
            forums.append(current);
        else if (skipped)
            skipped->append(current.goCommand);
    };
    for (const QStringView text : BoardListBlock::lines(*block)) {
        const BoardListLine line = BoardListLine::read(text);
        switch (line.kind) {
        case BoardListLine::Kind::Forum:
            // A repeated go command on consecutive forums is not added twice, but its entry still
            // restarts with empty fields. The same go command appearing later after a different
            // forum is added again.
            if (current.goCommand != line.value)
                emitCurrent();
            current = ForumListEntry{line.value, {}, {}, {}, false};
            break;
        case BoardListLine::Kind::Caption:
            current.forumName = line.value;
            break;
        case BoardListLine::Kind::Url:
            current.forumURL = line.value;
            break;
        case BoardListLine::Kind::BbsIni:
            current.freeboardURL = line.value;
            break;
        default:
            break;
        }
    }
    // Closes the last forum, which no following forum line has ended.
    emitCurrent();
    return forums;
}

QList<ForumTopEntry> ForumListReader::makeForumTopDataArray(QStringView page, QStringList* skipped)
{
    QList<ForumTopEntry> rows;
    for (const ForumListEntry& forum : makeForumListArray(page, skipped)) {
        if (!hasForumTopPath(forum.forumURL))
            continue;
        ForumTopEntry row;
        row.forumID = forum.goCommand;
        row.forumName = forum.forumName;
        row.forumTopURL = forum.forumURL;
        row.isDownloadCheck = false;
        row.freeboardURL = forum.freeboardURL;
        rows.append(row);
    }
    return rows;
}

QList<ForumTopEntry> ForumListReader::forumTopRows(const QString& forumListPagePath, QStringList* skipped)
{
    // An unreadable file gives no rows and adds nothing to skipped.
    const std::optional<QString> page = BoardListPage::read(forumListPagePath);
    return page ? makeForumTopDataArray(*page, skipped) : QList<ForumTopEntry>();
}

} // namespace tavrel
