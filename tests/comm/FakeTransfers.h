#pragma once

// Transfer tasks for tests of the run's chain: every start is recorded, and a responder
// decides what the "client" leaves behind (files) and its exit status. The end always comes
// from the event loop, as a real child's does; a responder that answers nothing leaves the
// task running until it is terminated (status -1). A login's header dump holds the session
// cookie, as the service's answer to a good password does, unless the responder writes
// another. The HTTP status of an answer is 0 (not known) unless the factory is told one.

#include "comm/Transfer.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavrel::test {

struct TransferRequest
{
    QString workingDirectory;
    QStringList arguments;

    QString url() const { return arguments.isEmpty() ? QString() : arguments.constLast(); }
    // The value of the first argument that starts with `option` ("-o", "-dktype=", ...).
    std::optional<QString> value(const QString& option) const
    {
        for (const QString& argument : arguments) {
            if (argument.startsWith(option))
                return argument.mid(option.size());
        }
        return std::nullopt;
    }
    QString outputPath() const
    {
        return QDir(workingDirectory).filePath(value(QStringLiteral("-o")).value_or(QString()));
    }
};

class FakeTransferFactory;

class FakeTransfer : public Transfer
{
public:
    using Responder = std::function<std::optional<int>(const TransferRequest&)>;
    using HttpStatus = std::function<int(const TransferRequest&)>;

    explicit FakeTransfer(Responder responder, HttpStatus httpStatus = {})
        : m_responder(std::move(responder))
        , m_httpStatusOf(std::move(httpStatus))
    {}

    void start(const QString& workingDirectory, const QStringList& arguments) override
    {
        m_request = {workingDirectory, arguments};
        m_running = true;
        if (m_onStart)
            m_onStart(m_request);
        if (m_request.url().endsWith(QStringLiteral("/forum/login"))) {
            QFile dump(
                QDir(workingDirectory).filePath(m_request.value(QStringLiteral("-D")).value_or(QString())));
            if (dump.open(QIODevice::WriteOnly | QIODevice::Truncate))
                dump.write(sessionHeaders());
        }
        if (const std::optional<int> status = m_responder(m_request))
            endLater(*status);
    }
    bool isRunning() const override { return m_running; }
    int httpStatus() const override { return m_httpStatusOf ? m_httpStatusOf(m_request) : 0; }
    void terminate() override
    {
        if (m_running)
            endLater(-1);
    }

    std::function<void(const TransferRequest&)> m_onStart;

    // The headers of a login that gave a session.
    static QByteArray sessionHeaders()
    {
        return "HTTP/1.1 200 OK\r\nSet-Cookie: NFSESSION=fake-session; Domain=example.com; Path=/\r\n\r\n";
    }

private:
    void endLater(int status)
    {
        QMetaObject::invokeMethod(
            this,
            [this, status] {
                if (!m_running)
                    return;
                m_running = false;
                emit ended(status);
            },
            Qt::QueuedConnection);
    }

    Responder m_responder;
    HttpStatus m_httpStatusOf;
    TransferRequest m_request;
    bool m_running = false;
};

class FakeTransferFactory : public TransferFactory
{
public:
    // Answers status 0 with nothing written until told otherwise.
    FakeTransferFactory()
        : m_responder([](const TransferRequest&) { return std::optional<int>(0); })
    {}

    void setResponder(FakeTransfer::Responder responder) { m_responder = std::move(responder); }
    // The HTTP status each answer reports.
    void setHttpStatus(FakeTransfer::HttpStatus httpStatus) { m_httpStatus = std::move(httpStatus); }

    std::unique_ptr<Transfer> create() override
    {
        auto transfer = std::make_unique<FakeTransfer>(m_responder, m_httpStatus);
        transfer->m_onStart = [this](const TransferRequest& request) { m_requests.append(request); };
        return transfer;
    }

    const QList<TransferRequest>& requests() const { return m_requests; }
    // The URLs of every request so far, in order.
    QStringList urls() const
    {
        QStringList urls;
        for (const TransferRequest& request : m_requests)
            urls.append(request.url());
        return urls;
    }

private:
    FakeTransfer::Responder m_responder;
    FakeTransfer::HttpStatus m_httpStatus;
    QList<TransferRequest> m_requests;
};

} // namespace tavrel::test
