#pragma once

// vCard 4.0 (RFC 6350), the form the address book keeps each person in: UTF-8, CRLF line
// ends, text values escaped, lines folded at 75 octets.

#include "platform/AddressBook.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tavrel {

class VCard
{
public:
    // The whole card of `person`, identified by `uid` (a "urn:uuid:" URI).
    static QByteArray person(const AddressBookPerson& person, const QString& uid);

    // A text value with backslash, comma, semicolon and line breaks escaped; other control
    // characters, which a card cannot hold, are dropped.
    static QString escapeText(QStringView text);
    // One content line (without its line end) folded so that no line is longer than 75
    // octets: a CRLF and a space go before each continuation, and a UTF-8 sequence is never
    // split. The result ends with CRLF.
    static QByteArray foldLine(QByteArrayView line);
};

} // namespace tavrel
