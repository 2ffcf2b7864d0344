/*
 * Builds the board's post URL and a message's comment URL from the parts of a comment link,
 * scanning forward through one block with TextScanner.
 */
#include "CommentLink.h"

#include "PageMarkers.h"
#include "store/ServiceHosts.h"
#include "text/TextScanner.h"

namespace tavrel {

std::optional<CommentLink> CommentLink::read(TextScanner& scanner, const ServiceHosts& hosts)
{
    // The link has the form  <scheme and host part A>.<domain>/<B><C>wrent_<...>/<K>/
    // [wr_add=.../]...wr_sq=<S>?...
    const QString domainText = u'.' + hosts.serviceDomain() + u'/';

    if (!scanner.scanUpTo(marker::contentsEnd) || !scanner.scanUpTo(marker::linkOpener) ||
        !scanner.scan(marker::linkOpener))
        return std::nullopt;

    const std::optional<QStringView> a = scanner.scanUpTo(domainText);
    if (!a || !scanner.scan(domainText))
        return std::nullopt;
    const std::optional<QStringView> b = scanner.scanUpTo(u"/");
    if (!b)
        return std::nullopt;
    const std::optional<QStringView> c = scanner.scanUpTo(u"wrent_");
    if (!c)
        return std::nullopt;

    if (!scanner.scanUpTo(u"/") || !scanner.scan(u"/"))
        return std::nullopt;
    const std::optional<QStringView> boardKey = scanner.scanUpTo(u"/");
    if (!boardKey)
        return std::nullopt;

    // The "wr_add=" part is optional: without it (or without a "/" after it) the reading
    // goes on from where it was.
    const qsizetype beforeAdd = scanner.position();
    if (!scanner.scanUpTo(u"wr_add="))
        return std::nullopt;
    std::optional<QStringView> add = scanner.scanUpTo(u"/");
    if (!add)
        scanner.setPosition(beforeAdd);

    // For instance, with board key K and add part X the URL reads
    // A.<domain>/BCwrent_do?bid=K&X&wr_type=M; without an add part the X& is left out.
    QString postURL = a->toString() + domainText + *b + *c + u"wrent_do?bid=" + *boardKey + u'&';
    if (add)
        postURL += *add + u'&';
    postURL += u"wr_type=M";

    if (!scanner.scanUpTo(u"wr_sq=") || !scanner.scan(u"wr_sq="))
        return std::nullopt;
    const std::optional<QStringView> sequence = scanner.scanUpTo(u"?");
    // The host check runs on the built post URL, so a link to any other host gives no comment URL
    // either.
    if (!sequence || !hosts.isServiceUrl(postURL))
        return std::nullopt;

    CommentLink link;
    // The comment URL is the post URL with the sequence appended as wr_psq, e.g.
    // ...&wr_type=M&wr_psq=S.
    link.commentURL = postURL + u"&wr_psq=" + *sequence;
    link.postURL = std::move(postURL);
    return link;
}

} // namespace tavrel
