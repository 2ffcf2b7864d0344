#pragma once

// The person the address-book command adds for the poster of a message: the poster's name
// as the last name; the message's e-mail address, or else the poster's member ID at the
// service's mail domain; the board's label as the note.

#include "platform/AddressBook.h"

#include <QString>

namespace tavrel {

class MessageRecord;

class AddressBookRecord
{
public:
    // `serviceDomain` is the service's mail domain (`ServiceDomain`), `boardLabel` the text
    // of the board label (the displayed board's `kaigishitsuTitle`).
    static AddressBookPerson person(const MessageRecord& record, const QString& serviceDomain,
                                    const QString& boardLabel);

    // The poster's member ID from the message's markup (`<span class="id">[` ID "]"); empty
    // when there is none or it is not a plain ID (letters, digits, ".", "-", "_").
    static QString memberID(const QString& contents);
};

} // namespace tavrel
