/*
 * Builds an address-book person from a message record. When the record has no e-mail, the member
 * ID that memberID pulls from its markup stands in, joined to the service's mail domain.
 */
#include "AddressBookRecord.h"

#include "store/MessageRecord.h"
#include "text/TextScanner.h"

namespace tavrel {

namespace {

bool isPlainID(QStringView id)
{
    // An empty ID between the brackets counts as no ID.
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        // Only ASCII letters and digits pass; any other letter fails the whole ID.
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'.' || c == u'-' || c == u'_';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

QString AddressBookRecord::memberID(const QString& contents)
{
    TextScanner scanner(contents);
    const std::optional<QStringView> id = scanner.textBetween(u"<span class=\"id\">[", u"]");
    return id && isPlainID(*id) ? id->toString() : QString();
}

AddressBookPerson AddressBookRecord::person(const MessageRecord& record, const QString& serviceDomain,
                                            const QString& boardLabel)
{
    AddressBookPerson person;
    person.lastName = record.name();
    if (!record.eMail().isEmpty()) {
        person.homeEMail = record.eMail();
    } else if (const QString id = memberID(record.contents()); !id.isEmpty() && !serviceDomain.isEmpty()) {
        person.homeEMail = id + u'@' + serviceDomain;
    }
    person.note = boardLabel;
    return person;
}

} // namespace tavrel
