#include "app/maintenance/MessageFieldsReextraction.h"

#include "logcutter/CommentLink.h"
#include "logcutter/PageMarkers.h"
#include "store/DateText.h"
#include "text/EntityCoding.h"
#include "text/TextScanner.h"

namespace tavrel {

namespace {

// The text after `begin` (white space after it passed over) up to the next `end`, when the
// text holds both in that order; the markers match without regard to letter case.
std::optional<QStringView> between(QStringView text, QStringView begin, QStringView end)
{
    qsizetype start = text.indexOf(begin, 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    start += begin.size();
    while (start < text.size() && TextScanner::isSkip(text[start]))
        ++start;
    const qsizetype stop = text.indexOf(end, start, Qt::CaseInsensitive);
    if (stop < 0)
        return std::nullopt;
    return text.sliced(start, stop - start);
}

constexpr QStringView digitSet = u"0123456789";

} // namespace

MessageFieldsReextraction::MessageFieldsReextraction(ServiceHosts hosts, const QDateTime& now)
    : m_hosts(std::move(hosts))
    , m_now(now)
{}

QString MessageFieldsReextraction::dateText(QStringView dateBlock, const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const int present[5] = {local.date().year(), local.date().month(), local.date().day(),
                            local.time().hour(), local.time().minute()};
    std::optional<int> read[5];
    TextScanner scanner(dateBlock);
    for (std::optional<int>& field : read) {
        (void)scanner.scanUpToAnyOf(digitSet);
        field = scanner.scanInteger();
    }
    // Each field in turn: what is missing or out of its range comes from the present moment.
    auto take = [&](int i, int low, int high) {
        return read[i] && *read[i] >= low && *read[i] <= high ? *read[i] : present[i];
    };
    const int year = take(0, 1, 9999);
    const int month = take(1, 1, 12);
    const int days = QDate(year, month, 1).daysInMonth();
    // The present day may not exist in the month read (the 31st in April): the last day then.
    const int day = qMin(take(2, 1, days), days);
    const int hour = take(3, 0, 23);
    const int minute = take(4, 0, 59);
    return formatDateText(QDateTime(QDate(year, month, day), QTime(hour, minute, 0), japanTime()));
}

MessageRecord MessageFieldsReextraction::refind(const MessageRecord& original) const
{
    MessageRecord record = original;
    const QString& text = original.contents();

    if (const std::optional<QStringView> name = between(text, marker::nameBegin, marker::nameEnd))
        record.setName(decodePageEntities(*name));

    if (const std::optional<QStringView> date = between(text, marker::dateBegin, marker::dateEnd);
        date && !date->trimmed().isEmpty())
        record.setDate(dateText(*date, m_now));

    TextScanner scanner(text);
    if (std::optional<CommentLink> link = CommentLink::read(scanner, m_hosts))
        record.setCommentURL(std::move(link->commentURL));

    if (const std::optional<QStringView> title = between(text, marker::titleBegin, marker::titleEnd))
        record.setTitle(decodePageEntities(*title));
    return record;
}

} // namespace tavrel
