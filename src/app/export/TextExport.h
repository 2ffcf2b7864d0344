#pragma once

// The text of the text exports: the plain text of each message followed by the separator,
// for the selected messages or for every unread message of every board.

#include "app/export/MessagePlainText.h"
#include "store/MessageRecord.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrel {

class BoardTreeModel;

// Written after each message: line feed, space, backspace, line feed.
inline constexpr QStringView textExportSeparator = u"\n \b\n";

struct UnreadBoard
{
    // `kaigishitsuTitle`: "ForumID:KaigishitsuName".
    QString title;
    // Its board log file.
    QString path;
};

class TextExport
{
public:
    // `label` begins the hidden action block ("KonoUserHenoAction").
    TextExport(QString label, PlainTextRenderer render);

    // The selected messages in the order given. Nothing when one of them has no "Contents":
    // the export then writes nothing. A message the renderer rejects is left out.
    std::optional<QString> selectedMessages(const QList<MessageRecord>& records) const;

    // For each board: its title and the separator, then each unread record of its board log
    // file in file order. A file that cannot be read gives its title alone. Nothing when an
    // unread record has no "Contents".
    std::optional<QString> allUnreadMessages(const QList<UnreadBoard>& boards) const;

    // The boards of the tree with a positive unread count, in tree order.
    static QList<UnreadBoard> boardsWithUnread(const BoardTreeModel& tree);

private:
    // Appends the record's text and the separator; false when it has no "Contents".
    bool append(QString& out, const MessageRecord& record) const;

    QString m_label;
    PlainTextRenderer m_render;
};

} // namespace tavrel
