/*
 * Appends the records cut from a MyDesk page to the log, skipping any whose name and contents pair
 * is already stored or was seen earlier on the same page, and raises the unread count by the
 * number appended.
 */
#include "MyDeskPageMerge.h"

#include "MyDeskPage.h"
#include "text/IntegerValue.h"

#include <QSet>

#include <climits>
#include <utility>

namespace tavrel {

namespace {

using MessageKey = std::pair<QString, QString>;

MessageKey keyOf(const MessageRecord& record)
{
    return {record.name(), record.contents()};
}

// The messages the log holds. A record kept as bytes that cannot be read alone is left out:
// it stays in the file as it was.
QSet<MessageKey> storedMessages(const AppendableBoardLog& log)
{
    QSet<MessageKey> keys;
    keys.reserve(log.recordCount() + 8);
    for (qsizetype i = 0; i < log.keptRecordList().size(); ++i) {
        if (const std::optional<MessageRecord> record = log.keptRecord(i))
            keys.insert(keyOf(*record));
    }
    for (const MessageRecord& record : log.file().body())
        keys.insert(keyOf(record));
    return keys;
}

} // namespace

int MyDeskPageMerge::merge(AppendableBoardLog& log, QStringView page, const QDateTime& now)
{
    QList<MessageRecord> messages = MyDeskPage::messages(page, now);
    // A page without messages leaves header and body untouched.
    if (messages.isEmpty())
        return 0;
    // The stored keys are built only when the page has at least one message.
    QSet<MessageKey> stored = storedMessages(log);
    int added = 0;
    for (MessageRecord& message : messages) {
        MessageKey key = keyOf(message);
        if (stored.contains(key))
            continue;
        // Keeping the new key also drops a repeat within the page itself: two identical messages
        // on one page add one record.
        stored.insert(std::move(key));
        log.file().body().append(std::move(message));
        // The count stops at INT_MAX instead of wrapping.
        added = added < INT_MAX ? added + 1 : added;
    }
    if (added > 0) {
        BoardLogHeader& header = log.file().header();
        header.setMidokuSu(QString::number(saturatingAdd(integerValue(header.midokuSu()), added)));
    }
    return added;
}

} // namespace tavrel
