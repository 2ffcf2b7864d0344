#pragma once

// Board maintenance's re-extraction (`refindMessengerName:`): the poster's name, the date, the
// title and the comment address of a stored message read again from its "Contents", which
// still holds the page markup between the log cutter's markers. Each field starts over at the
// beginning of the text; a field whose markers are missing keeps its stored value.
//
// - Name and title: the entity-decoded text between "<!-- NN B -->" / "<!-- NN E -->" and
//   "<!-- TI B -->" / "<!-- TI E -->" (an empty text stores the empty string).
// - Date: the non-empty text between "<!-- DAT B -->" and "<!-- DAT E -->" gives year, month,
//   day, hour and minute in turn; a number that is missing, or out of its range (month 13,
//   hour 99, 31 February), is taken from the present local date and time, so the result is
//   always a real moment, with 0 seconds, in Japan time.
// - Comment address: the comment link after "<!-- CON E -->" read by the log cutter's rule, so
//   a record gets back the address the cutter gave it; a link to a host outside the service
//   leaves "CommentURL" as it was.

#include "store/MessageRecord.h"
#include "store/ServiceHosts.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrel {

class MessageFieldsReextraction
{
public:
    // `hosts`: the service's hosts, the only ones a comment address may point to. `now`: the
    // present local moment, which fills missing date fields.
    MessageFieldsReextraction(ServiceHosts hosts, const QDateTime& now);

    // The record with its fields read again from its contents.
    MessageRecord refind(const MessageRecord& record) const;

    // The date text of a message's date block, missing or out-of-range fields taken from `now`.
    static QString dateText(QStringView dateBlock, const QDateTime& now);

private:
    ServiceHosts m_hosts;
    QDateTime m_now;
};

} // namespace tavrel
