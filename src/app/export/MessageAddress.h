#pragma once

// Addresses that lead out of the program: the page of one message on the service (for
// copying and for the web browser) and the mail address of a poster.

#include "store/MessageRecord.h"

#include <QString>

namespace tavrel {

class ServiceHosts;

class MessageAddress
{
public:
    // The message's own page: the scheme and host of its "CommentURL" (which must be one of
    // the service's hosts), the script folder A and script B named by the "wr_url=/A/B/" link
    // after the end of the message text, the board ID of "bid=", the "wr_add=" part when the
    // comment address has one, and the message number of "sq=":
    //   <scheme>://<host>/A/BT_m/<board>/[wr_add=.../]wr_sq=<number>
    // Empty when any of these parts is missing.
    static QString build(const MessageRecord& record, const ServiceHosts& hosts);

    // "mailto:" and the address, percent-encoded so that nothing in it reads as a query
    // (no subject, body or attachment chosen by the poster); empty for an empty address.
    static QString mailto(const QString& address);
};

} // namespace tavrel
