#pragma once

// What the copy commands put on the clipboard: one field of the selected message, its
// address, or a name of the displayed board.

#include <QString>

#include <optional>

namespace tavrel {

class KaigishitsuItem;
class MessageRecord;
class ServiceHosts;

enum class CopyField
{
    Title,     // copyMessageTitle:
    Number,    // copyMessageNumber:
    Name,      // copyMessageName:
    EMail,     // copyMessageEMail:
    URL,       // copyMessageURL:
    BoardName, // copyMessageBoardName:
    ForumName, // copyMessageForumName:
};

class CopyText
{
public:
    // The text for `field`: empty when the record or board lacks the value. Nothing (the
    // command does nothing) for the message fields when no message is selected.
    // `selected` is the selected record, `displayedBoard` the board at `displayedBoardRow`
    // (either may be null).
    static std::optional<QString> textFor(CopyField field, const MessageRecord* selected,
                                          const KaigishitsuItem* displayedBoard, const ServiceHosts& hosts);
};

} // namespace tavrel
