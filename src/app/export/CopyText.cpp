/*
 * Picks the clipboard text for a copy command. The two board fields depend only on the displayed
 * board; every other field depends on the selected message.
 */
#include "CopyText.h"

#include "app/browse/KaigishitsuItem.h"
#include "app/export/MessageAddress.h"
#include "store/MessageRecord.h"

namespace tavrel {

std::optional<QString> CopyText::textFor(CopyField field, const MessageRecord* selected,
                                         const KaigishitsuItem* displayedBoard, const ServiceHosts& hosts)
{
    // Board fields are handled first so they work with no message selected. A missing board gives
    // an empty string, not nothing.
    switch (field) {
    case CopyField::BoardName:
        return displayedBoard ? displayedBoard->boardName() : QString();
    case CopyField::ForumName:
        return displayedBoard ? displayedBoard->forumName() : QString();
    default:
        break;
    }
    if (!selected)
        return std::nullopt;
    switch (field) {
    case CopyField::Title:
        return selected->title();
    case CopyField::Number:
        return selected->number();
    case CopyField::Name:
        return selected->name();
    case CopyField::EMail:
        return selected->eMail();
    case CopyField::URL:
        // Empty when the message's page address cannot be built.
        return MessageAddress::build(*selected, hosts);
    default:
        return std::nullopt;
    }
}

} // namespace tavrel
