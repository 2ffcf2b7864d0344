/*
 * Builds outgoing addresses. build combines parts scanned from a record's comment address and from
 * the link in its contents into the message's page address. mailto wraps a poster's address in an
 * encoded mailto URL.
 */
#include "MessageAddress.h"

#include "store/ServiceHosts.h"
#include "text/TextScanner.h"

#include <QUrl>

namespace tavrel {

QString MessageAddress::build(const MessageRecord& record, const ServiceHosts& hosts)
{
    const QString& commentURL = record.commentURL();
    if (commentURL.isEmpty() || !hosts.isServiceUrl(commentURL))
        return {};

    // The script folder and script, from the message's own link after the text.
    const QString& contents = record.contents();
    TextScanner links(contents);
    std::optional<QStringView> folder;
    std::optional<QStringView> script;
    // The scan first moves past the end-of-text marker, so a "wr_url=/" inside the message text
    // itself is not used.
    if (links.scanUpTo(u"<!-- CON E -->") && links.scanUpTo(u"wr_url=/") && links.scan(u"wr_url=/")) {
        folder = links.scanUpTo(u"/");
        if (folder && links.scan(u"/"))
            script = links.scanUpTo(u"/");
    }
    if (!folder || !script)
        return {};

    // The optional "wr_add=..." part, kept with its key and followed by "/".
    TextScanner add(commentURL);
    QString addPart;
    if (add.scanUpTo(u"wr_add=")) {
        // The scan never moves past "wr_add=", so the captured part begins with the key itself.
        if (const std::optional<QStringView> w = add.scanUpTo(u"&"))
            addPart = w->toString() + u'/';
    }

    // The scheme and host: everything before the first "/" of the path.
    const qsizetype hostStart = commentURL.indexOf(u"://") + 3;
    const qsizetype pathStart = commentURL.indexOf(u'/', hostStart);
    if (pathStart < 0)
        return {};
    TextScanner url(commentURL);
    url.setPosition(pathStart);
    // Scanning starts at the path, so "bid=" and "sq=" are looked for after the host only.
    if (!url.scanUpTo(u"bid=") || !url.scan(u"bid="))
        return {};
    const std::optional<QStringView> board = url.scanUpTo(u"&");
    if (!board || !url.scanUpTo(u"sq=") || !url.scan(u"sq="))
        return {};
    const std::optional<QStringView> number = url.scanUpTo(u"&");
    if (!number)
        return {};
    // Folder "A", script "B", board "b1" and number "5" with no wr_add part give scheme and host,
    // then "/A/BT_m/b1/wr_sq=5".
    return QStringView(commentURL).first(pathStart) + u'/' + *folder + u'/' + *script + u"T_m/" + *board +
           u'/' + addPart + u"wr_sq=" + *number;
}

QString MessageAddress::mailto(const QString& address)
{
    if (address.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the address literally, so FullyEncoded percent-encodes characters such as
    // "?" instead of leaving them as URL syntax.
    url.setPath(address, QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace tavrel
