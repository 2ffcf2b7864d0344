#include "app/lists/ForumListReader.h"

#include "app/lists/BoardListBlock.h"
#include "app/lists/BoardListLine.h"
#include "app/lists/BoardListName.h"
#include "app/lists/BoardListPage.h"

namespace tavrel {

QList<ForumListEntry> ForumListReader::makeForumListArray(QStringView page, QStringList* skipped)
{
    QList<ForumListEntry> forums;
    const std::optional<QStringView> block = BoardListBlock::first(page);
    if (!block)
        return forums;
    ForumListEntry current;
    const auto emitCurrent = [&] {
        if (current.goCommand.isEmpty())
            return;
        if (isSafeListName(current.goCommand))
            forums.append(current);
        else if (skipped)
            skipped->append(current.goCommand);
    };
    for (const QStringView text : BoardListBlock::lines(*block)) {
        const BoardListLine line = BoardListLine::read(text);
        switch (line.kind) {
        case BoardListLine::Kind::Forum:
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
    emitCurrent();
    return forums;
}

QList<ForumTopEntry> ForumListReader::makeForumTopDataArray(QStringView page, QStringList* skipped)
{
    QList<ForumTopEntry> rows;
    for (const ForumListEntry& forum : makeForumListArray(page, skipped)) {
        const QStringView url = forum.forumURL;
        const QStringView last = url.sliced(url.lastIndexOf(u'/') + 1);
        if (last.compare(u"top.go", Qt::CaseInsensitive) != 0)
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
    const std::optional<QString> page = BoardListPage::read(forumListPagePath);
    return page ? makeForumTopDataArray(*page, skipped) : QList<ForumTopEntry>();
}

} // namespace tavrel
