#include "MessageOrder.h"

#include "app/browse/MessageTreeOrder.h"
#include "store/Comparisons.h"
#include "text/IntegerValue.h"

namespace tavrel {

std::vector<qsizetype> MessageOrder::sortTitleArrayBangouJun(QList<MessageRecord>& messageArray)
{
    std::vector<MessageSortKey> keys;
    keys.reserve(size_t(messageArray.size()));
    for (const MessageRecord& record : std::as_const(messageArray))
        keys.push_back(messageSortKey(record));
    std::vector<qsizetype> order = messageNumberOrder(keys);
    const QString zero = QStringLiteral("0");
    QList<MessageRecord> sorted;
    sorted.reserve(messageArray.size());
    for (qsizetype from : order) {
        sorted.append(std::move(messageArray[from]));
        sorted.last().setIndentLevel(zero);
    }
    messageArray = std::move(sorted);
    return order;
}

void MessageOrder::sortTitleArrayBangouJunOnArray(QList<MessageRecord>& messageArray)
{
    sortByMessageNumber(messageArray);
}

std::vector<qsizetype> MessageOrder::sortTitleArrayTreeJun(QList<MessageRecord>& messageArray)
{
    std::vector<MessageTreeOrder::Entry> entries;
    entries.reserve(size_t(messageArray.size()));
    for (const MessageRecord& record : std::as_const(messageArray)) {
        MessageTreeOrder::Entry entry;
        if (record.contains(MessageRecord::Number))
            entry.number = QStringView(record.number());
        if (record.contains(MessageRecord::Comment))
            entry.comment = QStringView(record.comment());
        entry.level = integerValue(record.indentLevel());
        entries.push_back(entry);
    }
    const std::vector<MessageTreeOrder::Placement> placements = MessageTreeOrder::arrange(entries);
    QList<MessageRecord> arranged;
    arranged.reserve(messageArray.size());
    std::vector<qsizetype> order;
    order.reserve(placements.size());
    for (const MessageTreeOrder::Placement& placement : placements) {
        MessageRecord record = messageArray[placement.entry];
        if (placement.newLevel)
            record.setIndentLevel(QString::number(*placement.newLevel));
        arranged.append(std::move(record));
        order.push_back(placement.entry);
    }
    messageArray = std::move(arranged);
    return order;
}

} // namespace tavrel
