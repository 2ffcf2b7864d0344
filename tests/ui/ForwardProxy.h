#pragma once

// A forward HTTP proxy on loopback for tests. It serves both ways curl talks to a proxy:
// absolute-form requests ("GET http://host/path HTTP/1.1"), passed on in origin form with
// "Connection: close" to one upstream port (the simulated service), and CONNECT tunnels
// (which curl opens when its config redirects the host, as the simulator's does), relayed to
// the address asked for. Either way it notes the URL of each plain-http request it carries.
// It runs in its own thread, so a test may block its event loop.

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <memory>
#include <optional>

namespace tavrel::test {

class ForwardProxy
{
public:
    explicit ForwardProxy(quint16 upstreamPort)
        : m_upstreamPort(upstreamPort)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_server = new QTcpServer(&m_context);
                QObject::connect(m_server, &QTcpServer::newConnection, &m_context, [this] {
                    while (QTcpSocket* client = m_server->nextPendingConnection())
                        serve(client);
                });
                m_server->listen(QHostAddress::LocalHost, 0);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ForwardProxy()
    {
        // The sockets are children of the server.
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ForwardProxy(const ForwardProxy&) = delete;
    ForwardProxy& operator=(const ForwardProxy&) = delete;

    quint16 port() const { return m_port; }
    // The URLs of the requests carried, in order.
    QStringList requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

private:
    struct Head
    {
        QByteArray method;
        QByteArray target;
        QByteArray version;
        QList<QByteArray> fields;
        QByteArray rest;
    };

    // Splits off a request head; nothing until the blank line that ends it has come.
    static std::optional<Head> takeHead(QByteArray& buffer)
    {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return std::nullopt;
        QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> request = lines.takeFirst().trimmed().split(' ');
        Head head;
        if (request.size() == 3) {
            head.method = request.at(0);
            head.target = request.at(1);
            head.version = request.at(2);
        }
        for (const QByteArray& line : lines)
            head.fields.append(line.trimmed());
        head.rest = buffer.mid(end + 4);
        buffer.clear();
        return head;
    }
    static QByteArray field(const Head& head, const QByteArray& name)
    {
        for (const QByteArray& line : head.fields) {
            if (line.left(line.indexOf(':')).trimmed().toLower() == name)
                return line.mid(line.indexOf(':') + 1).trimmed();
        }
        return {};
    }
    void note(const QString& url)
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(url);
    }

    void serve(QTcpSocket* client)
    {
        auto* upstream = new QTcpSocket(client);
        auto buffer = std::make_shared<QByteArray>();
        // 0: reading the proxy request, 1: relaying, 2: relaying a tunnel not yet sniffed.
        auto stage = std::make_shared<int>(0);
        QObject::connect(client, &QTcpSocket::readyRead, client, [=, this] {
            const QByteArray bytes = client->readAll();
            if (*stage == 2) {
                buffer->append(bytes);
                if (const std::optional<Head> inner = takeHead(*buffer)) {
                    note(u"http://" + QString::fromLatin1(field(*inner, "host")) +
                         QString::fromLatin1(inner->target));
                    *stage = 1;
                }
            }
            if (*stage != 0) {
                upstream->write(bytes);
                return;
            }
            buffer->append(bytes);
            const std::optional<Head> head = takeHead(*buffer);
            if (!head)
                return;
            if (head->method.isEmpty()) {
                client->abort();
                return;
            }
            if (head->method == "CONNECT") {
                const QByteArray host = head->target.left(head->target.lastIndexOf(':'));
                const quint16 port = head->target.mid(head->target.lastIndexOf(':') + 1).toUShort();
                const QByteArray early = head->rest;
                QObject::connect(upstream, &QTcpSocket::connected, client, [=, this] {
                    client->write("HTTP/1.1 200 Connection established\r\n\r\n");
                    *stage = 2;
                    // What came with the CONNECT belongs to the tunnel already.
                    if (early.isEmpty())
                        return;
                    upstream->write(early);
                    *buffer = early;
                    if (const std::optional<Head> inner = takeHead(*buffer)) {
                        note(u"http://" + QString::fromLatin1(field(*inner, "host")) +
                             QString::fromLatin1(inner->target));
                        *stage = 1;
                    }
                });
                upstream->connectToHost(QString::fromLatin1(host), port);
                return;
            }
            const QUrl target(QString::fromLatin1(head->target));
            note(target.toString());
            QByteArray forwarded = head->method + ' ' +
                                   target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + ' ' +
                                   head->version + "\r\n";
            for (const QByteArray& line : head->fields) {
                const QByteArray name = line.left(line.indexOf(':')).toLower();
                if (name != "connection" && name != "proxy-connection")
                    forwarded += line + "\r\n";
            }
            forwarded += "Connection: close\r\n\r\n" + head->rest;
            *stage = 1;
            QObject::connect(upstream, &QTcpSocket::connected, upstream,
                             [upstream, forwarded] { upstream->write(forwarded); });
            upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
        });
        QObject::connect(upstream, &QTcpSocket::readyRead, client,
                         [client, upstream] { client->write(upstream->readAll()); });
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [client, upstream] {
            client->write(upstream->readAll());
            client->disconnectFromHost();
        });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }

    quint16 m_upstreamPort;
    QThread m_thread;
    QObject m_context;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QStringList m_requests;
};

} // namespace tavrel::test
