/*
 * Builds the URLs and client argument lists for the forum list downloads, and reads the progress
 * percentage out of the client's error output. Each argument list is "-o" with the temporary name,
 * "-f" and the URL, with the proxy argument put in front when there is one.
 */
#include "app/lists/ForumListArguments.h"

#include "store/DownloadedFile.h"
#include "store/ServiceConfiguration.h"
#include "text/TextScanner.h"

namespace tavrel::forumlist {

namespace {

// An empty proxy argument adds nothing, so the list then starts with "-o".
QStringList withFront(const QString& proxyArgument, QStringList arguments)
{
    if (!proxyArgument.isEmpty())
        arguments.prepend(proxyArgument);
    return arguments;
}

} // namespace

QString temporaryName(const QString& name)
{
    return DownloadedFile::temporaryName(name);
}

QString defaultForumListUrl(const ServiceConfiguration& configuration)
{
    return u"http://" + configuration.forumHost() + u"/fwebkk/cm_freeboard/" + kForumListFile;
}

QStringList forumListArguments(const QString& proxyArgument, const QString& url)
{
    return withFront(proxyArgument,
                     {u"-o" + temporaryName(kForumListFile.toString()), QStringLiteral("-f"), url});
}

QString boardInfoUrl(int attempt, const QString& ownUrl, const QString& goCommand,
                     const ServiceConfiguration& configuration)
{
    switch (attempt) {
    case 0:
        return ownUrl;
    case 1:
        return u"http://" + configuration.forumHost() + u'/' + goCommand + u"/cm_freeboard.html";
    case 2:
        return u"http://" + configuration.portalHost() + u"/forum/" + goCommand + u"/cm_freeboard.html";
    default:
        return u"http://" + configuration.forumHost() + u"/fwebkk/cm_freeboard/" + goCommand +
               u"/cm_freeboard.html";
    }
}

QStringList boardInfoArguments(const QString& proxyArgument, const QString& goCommand, const QString& url)
{
    return withFront(proxyArgument, {u"-o" + temporaryName(goCommand), QStringLiteral("-f"), url});
}

// Latin-1 maps each byte to one character, so the digits read unchanged. For example, a block
// starting "105" gives 100, and a block with no number first gives 0.
int progressPercent(QByteArrayView block)
{
    const QString text = QString::fromLatin1(block);
    TextScanner scanner(text);
    const std::optional<int> value = scanner.scanInteger();
    return value ? qBound(0, *value, 100) : 0;
}

} // namespace tavrel::forumlist
