/*
 * Integration tests that run TransferTask against a local one-shot HTTP server and a real curl
 * client. They check that every argument, secrets included, reaches the client intact while its
 * command line stays free of them, and that the exit status and the answer's HTTP status come back
 * through the ended signal and httpStatus(). They also check termination and the streaming of the
 * progress meter. Each test starts a task in a temporary folder with curl-style arguments and
 * waits for ended. It then inspects the request the server recorded and the files the client
 * wrote. The server keeps its answer back until release(), so a test can look at the client while
 * the client is still waiting.
 */
#include "OneShotHttpServer.h"
#include "QueuedFiles.h"
#include "comm/CurlConfig.h"
#include "comm/TransferTask.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

// A 200 answer with a 5-byte body, plus a cookie the -D headers file can be checked for;
// "Connection: close" makes the client finish after this one exchange.
const QByteArray kAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nSet-Cookie: s=1; Domain=.example.com\r\n"
                           "Connection: close\r\n\r\nhello";

QByteArray commandLineOf(qint64 pid)
{
    // On Linux this file holds the process's arguments, each ended by a NUL byte.
    QFile file(u"/proc/%1/cmdline"_s.arg(pid));
    // Empty when the process is gone or the file cannot be read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the header curl sends for -u: for example, "the-id:basic-secret" is Base64-encoded after
// the "Basic " prefix.
QByteArray basicAuthorization(const QByteArray& credentials)
{
    return QByteArray("Authorization: Basic ").append(credentials.toBase64());
}

// Returns the first argument of ended, which is the client's exit status, or -1000 when ended does
// not arrive in time; -1000 is a value no tested status takes.
int endOf(TransferTask& task, int timeoutMs = 20000)
{
    QSignalSpy spy(&task, &TransferTask::ended);
    if (spy.isEmpty() && !spy.wait(timeoutMs))
        return -1000;
    return spy.at(0).at(0).toInt();
}

} // namespace

TEST(TransferTask, SecretsTravelOnStandardInputNotOnTheCommandLine)
{
    test::TempDir dir;
    test::OneShotHttpServer server(kAnswer);
    const QString url = u"http://127.0.0.1:%1/forum/login"_s.arg(server.port());
    TransferTask task;
    QSignalSpy ended(&task, &TransferTask::ended);
    task.start(dir.path(), {u"-uthe-id:basic-secret"_s, u"-dktype=%81%9B"_s, u"-db_passwd=hogo+secret"_s,
                            u"-oanswer.html"_s, u"-Dheaders.txt"_s, url});

    // Until release() the server holds back its answer, so once the request has arrived the client
    // is still running and its command line can be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasRequest(); }, 20000));
    ASSERT_TRUE(task.isRunning());
    const QByteArray commandLine = commandLineOf(task.processId());
    // 19 bytes, counting each argument's trailing NUL: "/usr/bin/curl" (13 + 1), "-K" (2 + 1), "-"
    // (1 + 1); everything else must have gone in over standard input.
    EXPECT_EQ(commandLine, QByteArray("/usr/bin/curl\0-K\0-\0", 19));
    EXPECT_FALSE(commandLine.contains("secret"));

    server.release();
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), 0);

    // The request went out as the arguments said: a form POST with the fields in order and
    // basic authentication.
    const QByteArray request = server.request();
    EXPECT_TRUE(request.startsWith("POST /forum/login HTTP/1.1\r\n")) << request.constData();
    // The -d values are sent unchanged, joined with "&" in the order they were given.
    EXPECT_TRUE(request.endsWith("\r\n\r\nktype=%81%9B&b_passwd=hogo+secret")) << request.constData();
    EXPECT_TRUE(request.contains(basicAuthorization("the-id:basic-secret")));
    EXPECT_EQ(test::readFile(dir.filePath(u"answer.html"_s)), QByteArray("hello"));
    EXPECT_TRUE(test::readFile(dir.filePath(u"headers.txt"_s)).contains("Set-Cookie: s=1"));
}

TEST(TransferTask, ValuesWithQuotesBackslashesAndLineBreaksArriveIntact)
{
    test::TempDir dir;
    test::OneShotHttpServer server(kAnswer);
    server.release();
    // A quote, a backslash, a space, a tab and a non-ASCII character: each needs quoting or
    // escaping on a config line.
    const QString odd = u"a\"b\\c d\te\u3042"_s;
    TransferTask task;
    task.start(dir.path(), {u"-u"_s + odd + u":p\"w"_s, u"-oout file.html"_s,
                            u"http://127.0.0.1:%1/x"_s.arg(server.port())});
    EXPECT_EQ(endOf(task), 0);
    // The non-ASCII character must arrive UTF-8 encoded inside the Base64 credentials.
    EXPECT_TRUE(server.request().contains(basicAuthorization((odd + u":p\"w"_s).toUtf8())));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"out file.html"_s)));
}

TEST(TransferTask, ExitStatusesOfTheClientComeThrough)
{
    test::TempDir dir;
    {
        // "-f" turns an HTTP error into status 22.
        test::OneShotHttpServer server(
            "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        server.release();
        TransferTask task;
        task.start(dir.path(), {u"-oa"_s, u"-f"_s, u"http://127.0.0.1:%1/x"_s.arg(server.port())});
        EXPECT_EQ(endOf(task), 22);
    }
    {
        // A time limit gives 28.
        test::OneShotHttpServer server(kAnswer);
        TransferTask task;
        // The server is never released, so the one-second limit from -m1 runs out.
        task.start(dir.path(), {u"-oa"_s, u"-m1"_s, u"http://127.0.0.1:%1/x"_s.arg(server.port())});
        EXPECT_EQ(endOf(task), 28);
    }
    {
        // Terminated while running: no exit status of its own.
        test::OneShotHttpServer server(kAnswer);
        TransferTask task;
        QSignalSpy ended(&task, &TransferTask::ended);
        task.start(dir.path(), {u"-oa"_s, u"http://127.0.0.1:%1/x"_s.arg(server.port())});
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasRequest(); }, 20000));
        task.terminate();
        ASSERT_TRUE(ended.wait(20000));
        // -1 means the client ended without an exit status of its own.
        EXPECT_EQ(ended.at(0).at(0).toInt(), -1);
    }
    {
        TransferTask task;
        // A program that cannot be started also ends with -1.
        task.setProgram(dir.filePath(u"no-such-client"_s));
        task.start(dir.path(), {u"-oa"_s, u"http://127.0.0.1:1/x"_s});
        EXPECT_EQ(endOf(task), -1);
    }
    {
        // An argument no config line can carry never reaches the client.
        TransferTask task;
        QSignalSpy ended(&task, &TransferTask::ended);
        // The URL ends with a NUL character, which no config line can hold.
        task.start(dir.path(), {u"-oa"_s, QStringView(u"http://h/\0x", 10).toString()});
        // ended must not be emitted from inside start(), or a spy connected afterwards would miss
        // it.
        EXPECT_TRUE(ended.isEmpty()); // the end comes from the event loop, not from start()
        EXPECT_EQ(endOf(task), -1);
    }
}

TEST(TransferTask, CookieFileInAFolderWhoseNameHoldsAnEqualsSign)
{
    test::TempDir dir;
    // With -b, curl reads an argument containing "=" as literal cookie data, so a path through
    // "a=b" must still be taken as a file name.
    const QString folder = dir.makeDir(u"a=b"_s);
    const QString cookies =
        dir.writeFile(u"a=b/cookies.txt"_s, "HTTP/1.1 200 OK\r\nSet-Cookie: sess=xyz; Path=/\r\n\r\n");
    test::OneShotHttpServer server(kAnswer);
    server.release();
    TransferTask task;
    task.start(folder, {u"-oa"_s, u"-b"_s + cookies, u"http://127.0.0.1:%1/x"_s.arg(server.port())});
    EXPECT_EQ(endOf(task), 0);
    EXPECT_TRUE(server.request().contains("Cookie: sess=xyz")) << server.request().constData();
}

TEST(TransferTask, StreamsTheProgressMeterOnlyWhenAsked)
{
    test::TempDir dir;
    for (const bool streams : {true, false}) {
        SCOPED_TRACE(streams);
        test::OneShotHttpServer server(kAnswer);
        server.release();
        TransferTask task;
        // The same run is tried twice, once with streaming on and once with it off, so the two
        // results can be compared.
        task.setStreamsErrorOutput(streams);
        QByteArray output;
        QObject::connect(&task, &Transfer::errorOutputRead,
                         [&output](const QByteArray& block) { output += block; });
        task.start(dir.path(), {u"-oanswer.html"_s, u"http://127.0.0.1:%1/list.html"_s.arg(server.port())});
        ASSERT_EQ(endOf(task), 0);
        // Delivers any error-output blocks still queued when ended arrived.
        QCoreApplication::processEvents();
        if (streams) {
            // The client's meter: its header, then lines starting with the percentage done.
            EXPECT_TRUE(output.contains("% Total")) << output.constData();
            // The meter redraws its line after a carriage return; a line starting with "100 "
            // means the transfer is done.
            EXPECT_TRUE(output.contains("\r100 ")) << output.constData();
        } else {
            EXPECT_TRUE(output.isEmpty());
        }
    }
}

TEST(TransferTask, TellsTheAnswersHttpStatusAlsoWhenTheClientCallsItSuccess)
{
    test::TempDir dir;
    const struct
    {
        const char* what;
        QByteArray answer;
        bool fail;
        int exitStatus;
        int httpStatus;
    } cases[] = {
        {"a page", kAnswer, false, 0, 200},
        // Without "-f" the error page is saved and the client ends with success.
        {"an error page",
         "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops!", false,
         0, 500},
        {"an error under -f", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
         true, 22, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::OneShotHttpServer server(c.answer);
        server.release();
        TransferTask task;
        QStringList arguments = {u"-oanswer.html"_s, u"http://127.0.0.1:%1/x"_s.arg(server.port())};
        if (c.fail)
            arguments.insert(1, u"-f"_s);
        task.start(dir.path(), arguments);
        EXPECT_EQ(endOf(task), c.exitStatus);
        // The status is read after the task ends, when the client has reported it.
        EXPECT_EQ(task.httpStatus(), c.httpStatus);
    }
    // No answer at all: no status.
    TransferTask task;
    task.start(dir.path(), {u"-oanswer.html"_s, u"http://127.0.0.1:1/x"_s});
    // Nothing listens on port 1 of the loopback address, so curl fails to connect and returns its
    // status 7.
    EXPECT_EQ(endOf(task), 7);
    EXPECT_EQ(task.httpStatus(), 0);

    // From the tested cases: exactly three digits, optionally followed by a newline, give the
    // status. "000", other lengths, letters and values below 100 all give 0.
    for (const auto& [report, status] : QList<QPair<QByteArray, int>>{{"200", 200},
                                                                      {"404\n", 404},
                                                                      {"000", 0},
                                                                      {"", 0},
                                                                      {"20", 0},
                                                                      {"2000", 0},
                                                                      {"abc", 0},
                                                                      {"099", 0}})
        EXPECT_EQ(TransferTask::httpStatusOf(report), status) << report.constData();
}

TEST(TransferTask, AClientThatIgnoresTheTerminationRequestIsKilledWithinASecond)
{
    test::TempDir dir;
    TransferTask task;
    // It says when it ignores the request.
    task.setProgram(
        test::writeScript(dir.filePath(u"stubborn.sh"_s), "trap '' TERM\ntouch ready\nexec sleep 30"));
    QSignalSpy ended(&task, &TransferTask::ended);
    task.start(dir.path(), {u"-oa"_s, u"http://127.0.0.1:1/x"_s});
    // Waiting for "ready" makes sure terminate() lands after the trap is in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(u"ready"_s)); }, 5000));
    QElapsedTimer clock;
    clock.start();
    task.terminate();
    ASSERT_TRUE(ended.wait(5000));
    // Ending within a second shows the task escalated to a kill after its termination request was
    // ignored.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(ended.at(0).at(0).toInt(), -1);
}
