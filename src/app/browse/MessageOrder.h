#pragma once

// The two orders of the message list: number order (ascending "Number", equal numbers by
// date) and tree order (see MessageTreeOrder.h). Both return where each record came from:
// position i of the result held the record at position result[i] before.

#include "store/MessageRecord.h"

#include <QList>

#include <vector>

namespace tavrel {

class MessageOrder
{
public:
    // Number order, every "IndentLevel" set to "0".
    static std::vector<qsizetype> sortTitleArrayBangouJun(QList<MessageRecord>& messageArray);
    // Number order, levels untouched (for writing the list back).
    static void sortTitleArrayBangouJunOnArray(QList<MessageRecord>& messageArray);
    // Tree order from the list's current order; a comment that finds its message gets that
    // message's level plus one, every other record keeps its stored "IndentLevel".
    static std::vector<qsizetype> sortTitleArrayTreeJun(QList<MessageRecord>& messageArray);
};

} // namespace tavrel
