/*
 * Merges a board page into an in-memory log: colours and the post URL go into the header, then
 * each block cut by MessageBlock is appended when new, and the header's unread count grows by the
 * number added.
 */
#include "BoardPageMerge.h"

#include "BoardPage.h"
#include "MessageBlock.h"
#include "store/ServiceHosts.h"
#include "text/IntegerValue.h"

#include <QSet>

#include <utility>

namespace tavrel {

int BoardPageMerge::merge(AppendableBoardLog& log, QStringView page, const ServiceHosts& hosts,
                          const QDateTime& now)
{
    BoardLogHeader& header = log.file().header();
    for (const BoardPage::Colour& colour : BoardPage::bodyTagColours(page))
        header.setValue(colour.first, colour.second);
    if (!header.postURL().isEmpty() && !hosts.isServiceUrl(header.postURL()))
        header.setPostURL(QString());

    // Blocks numbered at or below the stored last number are skipped before any duplicate check;
    // e.g. with last number 120, blocks 118 to 120 are dropped and 121 goes on.
    const int lastNumber = integerValue(header.numberOfLastMes());
    QList<MessageRecord>& body = log.file().body();
    // The "Number" texts stored, gathered when the first candidate needs them.
    QSet<QString> numbers;
    bool numbersGathered = false;
    int added = 0;
    for (QStringView block : BoardPage::messageBlocks(page)) {
        CutMessage cut = MessageBlock::cut(block, hosts, now);
        // The post URL is taken from every block, even one skipped below as already stored.
        if (cut.postURL)
            header.setPostURL(std::move(*cut.postURL));
        if (integerValue(cut.record.number()) <= lastNumber)
            continue;
        // The set of stored numbers is built once, only when a block passes the number test, so a
        // page with nothing new never walks the kept records.
        if (!numbersGathered) {
            numbers.reserve(log.recordCount() + 32);
            for (const AppendableBoardLog::KeptRecord& record : log.keptRecordList())
                numbers.insert(record.number);
            for (const MessageRecord& record : std::as_const(body))
                numbers.insert(record.number());
            numbersGathered = true;
        }
        if (numbers.contains(cut.record.number()))
            continue;
        numbers.insert(cut.record.number());
        body.append(std::move(cut.record));
        ++added;
    }
    if (added > 0)
        header.setMidokuSu(QString::number(saturatingAdd(integerValue(header.midokuSu()), added)));
    return added;
}

} // namespace tavrel
