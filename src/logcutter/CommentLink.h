#pragma once

// The comment link of a message block: the first link after "<!-- CON E -->", pointing into
// the service's domain. From it come the URL that posts a comment on the message and the URL
// that posts a new message on the board, both only when the link's host is one of the
// service's hosts: the credentials go with every post, so a page must not choose where.

#include <QString>

#include <optional>

namespace tavrel {

class ServiceHosts;
class TextScanner;

struct CommentLink
{
    QString postURL;
    QString commentURL;

    // Reads the link with `scanner` from its current position (the block's start); the
    // scanner is left where the reading stopped, found or not. A link to a host outside the
    // service gives nothing (it stays a plain link in the message's contents).
    static std::optional<CommentLink> read(TextScanner& scanner, const ServiceHosts& hosts);
};

} // namespace tavrel
