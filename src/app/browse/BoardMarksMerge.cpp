#include "BoardMarksMerge.h"

#include <QHash>

namespace tavrel {

void BoardMarksMerge::apply(BoardLogFile& file, const BoardLogHeader& shownHeader,
                            const QList<MessageRecord>& shown)
{
    // A message is the same message when number and date agree: a changed explanation (number
    // 0, a new date) arrives unread again, as the log cutting means it to.
    QHash<QPair<QString, QString>, const MessageRecord*> byKey;
    for (const MessageRecord& record : shown)
        byKey.insert({record.number(), record.date()}, &record);
    for (MessageRecord& record : file.body()) {
        const MessageRecord* mine = byKey.value({record.number(), record.date()});
        if (!mine)
            continue;
        record.setDontRead(mine->dontRead());
        record.setLock(mine->lock());
        record.setMemo(mine->memo());
        record.setLabel(mine->label());
    }
    BoardLogHeader& header = file.header();
    header.setDeleteFlag(shownHeader.deleteFlag());
    header.setDeleteDay(shownHeader.deleteDay());
    header.setForumName(shownHeader.forumName());
    header.setBoardName(shownHeader.boardName());
    header.setMidokuSu(QString::number(file.unreadCount()));
}

} // namespace tavrel
