/*
 * Builds the client's argument lists as plain strings from the parameters alone, with no state
 * kept between calls. Values from the user or from data pass through the encoder where they become
 * form fields, while hosts, paths and URLs are inserted as given. Callers then add the proxy in
 * front and start the transfer.
 */
#include "TransferArguments.h"

#include "MyURLEncoder.h"
#include "RequestContext.h"
#include "store/DownloadedFile.h"
#include "store/PatrolEntry.h"

using namespace Qt::StringLiterals;

namespace tavrel::transfer {

QString loginFormBody(const QString& memberHost, const QString& niftyID, const QString& niftyPassword,
                      const MyURLEncoder& encoder)
{
    // RETURL is already encoded text; only the ID and the password go through the encoder.
    return u"RETURL=http%3A%2F%2F" + memberHost + u"%2Fforum%2F&method_type=GET&attest_id=" +
           encoder.urlEncodeWithString(niftyID) + u"&attest_pass=" +
           encoder.urlEncodeWithString(niftyPassword);
}

QStringList loginArguments(const QString& formBody, const QString& memberHost)
{
    // The login posts the form over https and saves the response headers to the cookie file;
    // logout then reads that same file with -b.
    return {u"-onifty_Login.html"_s, u"-Dnifty_Login_cookies.txt"_s, u"-d" + formBody,
            u"https://" + memberHost + u"/forum/login"};
}

QStringList logoutArguments(const QString& memberHost)
{
    return {u"-onifty_Logout.html"_s, u"-bnifty_Login_cookies.txt"_s,
            u"http://" + memberHost + u"/forum/logout.go"};
}

QString boardPageOutputName(const QString& bbsID, int pageNumber)
{
    return bbsID + u'.' + QString::number(pageNumber);
}

QString boardPageUrl(const QString& urlFormat, int pageNumber)
{
    QString url = urlFormat;
    // Only the last "%d" is replaced: "b%d/p%d" with page 3 gives "b%d/p3", and a format without
    // "%d" is returned unchanged.
    const qsizetype at = url.lastIndexOf(u"%d");
    if (at >= 0)
        url.replace(at, 2, QString::number(pageNumber));
    return url;
}

QStringList boardPageArguments(const PatrolEntry& entry, int pageNumber, const RequestContext& context,
                               const MyURLEncoder& encoder)
{
    const QString url = boardPageUrl(entry.urlFormat, pageNumber);
    // Later inserts count from this base order. An old-style protected board ends up as -o,
    // -dktype, -db_passwd, -b, -D, -m1800, -Y500, -y60, URL. An https new-style protected board
    // ends up as -u, -dktype, -db_passwd, -o, -m1800, ..., URL.
    QStringList arguments = {u"-o" + boardPageOutputName(entry.bbsID, pageNumber), u"-m1800"_s, u"-Y500"_s,
                             u"-y60"_s, url};
    // Only the service's own hosts get the cookie files or the service ID.
    if (context.hosts.isServiceUrl(url)) {
        if (entry.isOldStyleBoard()) {
            arguments.insert(1, u"-b" + context.cookiePath);
            arguments.insert(2, u"-D" + context.nextCookiePath);
        } else if (entry.isHttps()) {
            // The ID and password are joined with ':' and are not URL-encoded.
            arguments.insert(0, u"-u" + context.niftyID + u':' + context.niftyPassword);
        }
    }
    const QString hogoPassword = entry.hogoPasswordOrEmpty();
    if (!hogoPassword.isEmpty()) {
        // The two form fields are added whatever the host, and they make the request a POST.
        arguments.insert(1, u"-dktype=" + encoder.urlEncodeWithString(context.maru));
        arguments.insert(2, u"-db_passwd=" + encoder.urlEncodeWithString(hogoPassword));
    }
    return arguments;
}

QStringList forumTopArguments(const QString& forumID, const QString& forumTopURL)
{
    return {u"-o" + forumID, forumTopURL};
}

QStringList boardListArguments(const QString& url)
{
    return {u"-o" + DownloadedFile::temporaryName(u"cm_freeboard_all.html"_s), url};
}

QStringList myDeskInboxArguments(int pageNumber, const QString& cookiePath, const QString& nextCookiePath,
                                 const QString& memberHost)
{
    const QString page = QString::number(pageNumber);
    // The page number appears twice: in the output name and as the form field.
    return {u"-omessage." + page, u"-b" + cookiePath, u"-D" + nextCookiePath,
            u"-dsort=3"_s,        u"-dpage=" + page,  u"http://" + memberHost + u"/forum/message/inbox.go"};
}

QStringList myDeskMessageArguments(int index, const QString& messageURL, const QString& cookiePath,
                                   const QString& nextCookiePath)
{
    return {u"-omessage." + QString::number(index), u"-b" + cookiePath, u"-D" + nextCookiePath, messageURL};
}

QStringList myDeskSendArguments(const QString& fileName, const QString& toid, const QString& toname,
                                const QString& message, const QString& cookiePath,
                                const QString& nextCookiePath, const QString& memberHost,
                                const MyURLEncoder& encoder)
{
    // The "-f" makes an HTTP error answer end the client with status 22, which SendStep treats as
    // an expired login once per file.
    QStringList arguments = {u"-o_" + fileName + u".html", u"-b" + cookiePath,
                             u"-D" + nextCookiePath,       u"-f"_s,
                             u"-dtarget=secondok"_s,       u"-dtoid=" + encoder.urlEncodeWithString(toid)};
    if (!toname.isEmpty())
        arguments.append(u"-dtoname=" + encoder.urlEncodeWithString(toname));
    arguments.append(u"-dmessage=" + encoder.urlEncodeWithString(message));
    // Appended last, so the URL stays the final argument after the optional "toname".
    arguments.append(u"http://" + memberHost + u"/forum/message/send.go");
    return arguments;
}

} // namespace tavrel::transfer
