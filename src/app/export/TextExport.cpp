/*
 * Produces the text export. Each record goes through append, which renders it with the stored
 * label and renderer and adds the separator. selectedMessages and allUnreadMessages differ only in
 * where the records come from; boardsWithUnread lists the boards for the latter.
 */
#include "TextExport.h"

#include "app/browse/BoardTreeModel.h"
#include "store/BoardLogFile.h"

namespace tavrel {

TextExport::TextExport(QString label, PlainTextRenderer render)
    : m_label(std::move(label))
    , m_render(std::move(render))
{}

bool TextExport::append(QString& out, const MessageRecord& record) const
{
    if (!record.contains(MessageRecord::Contents))
        return false;
    // A render failure still returns true: that record is left out without its separator, and the
    // export goes on.
    if (const std::optional<QString> text =
            MessagePlainText::plainText(record.contents(), m_label, m_render)) {
        out += *text;
        out += textExportSeparator;
    }
    return true;
}

std::optional<QString> TextExport::selectedMessages(const QList<MessageRecord>& records) const
{
    QString out;
    for (const MessageRecord& record : records) {
        if (!append(out, record))
            return std::nullopt;
    }
    return out;
}

std::optional<QString> TextExport::allUnreadMessages(const QList<UnreadBoard>& boards) const
{
    QString out;
    for (const UnreadBoard& board : boards) {
        // The title is written before the file is read, so an unreadable file still leaves its
        // title and separator.
        out += board.title;
        out += textExportSeparator;
        const std::optional<BoardLogFile> file = BoardLogFile::read(board.path);
        if (!file)
            continue;
        for (const MessageRecord& record : file->body()) {
            // Only unread records are checked for contents; a read record without contents does
            // not stop the export.
            if (record.isUnread() && !append(out, record))
                return std::nullopt;
        }
    }
    return out;
}

QList<UnreadBoard> TextExport::boardsWithUnread(const BoardTreeModel& tree)
{
    QList<UnreadBoard> boards;
    for (int row = 0; row < tree.flatRowCount(); ++row) {
        const KaigishitsuItem* board = tree.boardAtRow(row);
        // Rows where boardAtRow gives null are skipped, as are boards with no unread messages.
        if (board && board->midokuSuu() > 0)
            boards.append({board->kaigishitsuTitle(), board->fullPath()});
    }
    return boards;
}

} // namespace tavrel
