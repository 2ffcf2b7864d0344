/*
 * Writes a curl home folder that leads the service's host names to the simulator. It writes a CA
 * certificate file and a .curlrc whose two connect-to lines send ports 80 and 443 on any host to
 * the local HTTP and HTTPS ports. The .curlrc's cacert line names that certificate, and noproxy
 * "*" is added when proxies are to be bypassed.
 */
#include "CurlHome.h"

#include "store/AtomicFile.h"

#include <QDir>

namespace tavrel::forumsim {

QString CurlHome::quoted(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

QByteArray CurlHome::configText(const Ports& ports, const QString& authorityPath, bool bypassProxies)
{
    QString text =
        QStringLiteral("# Written by tavrel-forumsim: the service's host names lead to the simulator.\n");
    // An empty host in connect-to matches every host name, so only the port decides the target.
    text +=
        QStringLiteral("connect-to = ") + quoted(QStringLiteral(":80:127.0.0.1:%1").arg(ports.http)) + u'\n';
    text += QStringLiteral("connect-to = ") + quoted(QStringLiteral(":443:127.0.0.1:%1").arg(ports.https)) +
            u'\n';
    text += QStringLiteral("cacert = ") + quoted(authorityPath) + u'\n';
    if (bypassProxies)
        text += QStringLiteral("noproxy = \"*\"\n");
    return text.toUtf8();
}

bool CurlHome::write(const QString& folder, const Ports& ports, const QByteArray& authorityPem,
                     bool bypassProxies, QString* error)
{
    // `error` is written on failure and must not be null.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    const QString authorityPath = QDir(folder).absoluteFilePath(QStringLiteral("forumsim-ca.pem"));
    // The certificate is written first; if that fails, && skips writing .curlrc.
    return AtomicFile::write(authorityPath, authorityPem, error) &&
           AtomicFile::write(QDir(folder).absoluteFilePath(QStringLiteral(".curlrc")),
                             configText(ports, authorityPath, bypassProxies), error);
}

} // namespace tavrel::forumsim
