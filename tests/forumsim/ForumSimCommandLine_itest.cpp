// The simulator as a program: its help, where it listens, and its clean stop.

#include "ForumSimProcess.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <unistd.h>

using tavrel::test::ForumSimProcess;

namespace {

// What one run of the simulator produced.
struct ProgramRun
{
    // Stays -1 when the run did not finish within 20 seconds or did not exit normally.
    int exitCode = -1;
    QString output;
    QString errors;
};

ProgramRun runSimulator(const QStringList& arguments)
{
    QProcess process;
    process.start(ForumSimProcess::binaryPath(), arguments);
    ProgramRun run;
    if (process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    // Output is collected even after a timeout, to help explain the failure.
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Listening TCP sockets of a process: "address:port" in /proc's hexadecimal form.
QStringList listeningSockets(qint64 pid)
{
    // Inode numbers of the sockets among the process's open file descriptors.
    QSet<QString> inodes;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        // readlink does not add a terminating NUL; the buffer is zeroed, the length is capped at
        // one byte short of its size, and a failed call (length -1) yields an empty string.
        char target[128] = {};
        const ssize_t length =
            ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
        const QString link = QString::fromLatin1(target, length > 0 ? length : 0);
        // Socket links read "socket:[inode]"; mid(8) drops the prefix and chopped(1) drops the
        // closing bracket.
        if (link.startsWith(QStringLiteral("socket:[")))
            inodes.insert(link.mid(8).chopped(1));
    }
    QStringList sockets;
    // These tables list every TCP socket in the process's network namespace, so only those whose
    // inode the process holds are kept.
    for (const QString& table : {QStringLiteral("tcp"), QStringLiteral("tcp6")}) {
        QFile file(QStringLiteral("/proc/%1/net/%2").arg(QString::number(pid), table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        // The first line is the column header.
        for (const QByteArray& line : lines.mid(1)) {
            // simplified() collapses the padding, so the fields split cleanly on single spaces.
            const QList<QByteArray> fields = line.simplified().split(' ');
            // Field 3 is the state ("0A" is listening), field 1 the local "address:port" in hex,
            // and field 9 the inode; the size check skips the empty last line.
            if (fields.size() > 9 && fields.at(3) == "0A" &&
                inodes.contains(QString::fromLatin1(fields.at(9))))
                sockets.append(QString::fromLatin1(fields.at(1)));
        }
    }
    return sockets;
}

} // namespace

TEST(ForumSimCommandLine, HelpExplainsTheOptionsAndBadOptionsAreRefused)
{
    // The help must name every option, the environment variables, the loopback address and the
    // stop signal.
    const ProgramRun help = runSimulator({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* expected : {"--scenario", "--state-dir", "--http-port", "--https-port", "--admin-port",
                                 "--set", "CURL_HOME", "FORUMSIM_READY", "127.0.0.1", "SIGTERM"})
        EXPECT_TRUE(help.output.contains(QLatin1String(expected))) << expected;

    const ProgramRun wrongOption = runSimulator({QStringLiteral("--no-such-option")});
    EXPECT_NE(wrongOption.exitCode, 0);
    EXPECT_TRUE(wrongOption.errors.contains(QStringLiteral("no-such-option")))
        << wrongOption.errors.toStdString();

    // A host value containing a slash must be refused, with the setting named in the error.
    const ProgramRun unsafeHost =
        runSimulator({QStringLiteral("--set"), QStringLiteral("MemberHost=evil/host")});
    EXPECT_NE(unsafeHost.exitCode, 0);
    EXPECT_TRUE(unsafeHost.errors.contains(QStringLiteral("MemberHost")));

    const ProgramRun badScenario =
        runSimulator({QStringLiteral("--scenario"), QStringLiteral("/nonexistent/x.json")});
    EXPECT_NE(badScenario.exitCode, 0);
    EXPECT_TRUE(badScenario.errors.contains(QStringLiteral("/nonexistent/x.json")));
}

TEST(ForumSimCommandLine, ListensOnlyOnLoopbackWritesTheCurlConfigAndStopsOnSigterm)
{
    ForumSimProcess sim;
    ASSERT_TRUE(sim.start()) << sim.errorText().toStdString();

    const QStringList sockets = listeningSockets(sim.pid());
    // Exactly three listeners: HTTP, HTTPS and admin.
    ASSERT_EQ(sockets.size(), 3) << sockets.join(u' ').toStdString();
    QSet<int> ports;
    for (const QString& socket : sockets) {
        EXPECT_TRUE(socket.startsWith(QStringLiteral("0100007F:"))) << socket.toStdString();
        // The port after the colon is in hexadecimal.
        ports.insert(socket.section(u':', 1).toInt(nullptr, 16));
    }
    EXPECT_EQ(ports, (QSet<int>{sim.httpPort(), sim.httpsPort(), sim.adminPort()}));

    QFile curlrc(sim.curlHome() + QStringLiteral("/.curlrc"));
    ASSERT_TRUE(curlrc.open(QIODevice::ReadOnly));
    const QString config = QString::fromUtf8(curlrc.readAll());
    // The generated .curlrc sends ports 80 and 443 of any host to the simulator and trusts its CA
    // file.
    EXPECT_TRUE(config.contains(QStringLiteral("connect-to = \":80:127.0.0.1:%1\"").arg(sim.httpPort())));
    EXPECT_TRUE(config.contains(QStringLiteral("connect-to = \":443:127.0.0.1:%1\"").arg(sim.httpsPort())));
    EXPECT_TRUE(config.contains(QStringLiteral("cacert = \"%1/forumsim-ca.pem\"").arg(sim.curlHome())));
    EXPECT_TRUE(QFileInfo::exists(sim.curlHome() + QStringLiteral("/forumsim-ca.pem")));

    const QString curlHome = sim.curlHome();
    // SIGTERM must end the simulator with status 0.
    EXPECT_EQ(sim.stop(), 0);
    // The temporary config folder goes with the simulator.
    EXPECT_FALSE(QFileInfo::exists(curlHome));
}

// Every admin request the help shows, with its example body, is one the admin port takes.
TEST(ForumSimCommandLine, TheHelpsAdminExamplesAreAllTaken)
{
    const ProgramRun help = runSimulator({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    // Matches help lines indented by two spaces: the method, a path starting with "/", and an
    // optional JSON body in braces.
    static const QRegularExpression line(QStringLiteral(R"(^  (GET|POST) +(/\S+)(?: +(\{.*\}))?)"),
                                         QRegularExpression::MultilineOption);
    ForumSimProcess sim;
    ASSERT_TRUE(sim.start()) << sim.errorText().toStdString();
    QSet<QString> paths;
    for (auto match = line.globalMatch(help.output); match.hasNext();) {
        const QRegularExpressionMatch request = match.next();
        // A board, a member and a forum of the demo scenario in place of the placeholders.
        const auto filled = [](QString text) {
            return text.replace(QStringLiteral("<id>"), QStringLiteral("ryori01"))
                .replace(QStringLiteral("<member>"), QStringLiteral("TAV00001"))
                .replace(QStringLiteral("<forum>"), QStringLiteral("fryori"));
        };
        const QString path = filled(request.captured(2));
        SCOPED_TRACE(request.captured(0).toStdString());
        // Keyed on the unfilled path, so each request form the help shows counts once, however
        // often it appears.
        paths.insert(request.captured(1) + u' ' + request.captured(2));
        QJsonObject answer;
        if (request.captured(1) == u"GET") {
            answer = sim.adminGet(path);
        } else {
            QJsonParseError error;
            const QJsonDocument body = QJsonDocument::fromJson(filled(request.captured(3)).toUtf8(), &error);
            // A body that does not parse stops the test here.
            ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
            answer = sim.adminPost(path, body.object());
        }
        EXPECT_FALSE(answer.contains(QStringLiteral("error")))
            << answer.value(QStringLiteral("error")).toString().toStdString();
        // An empty answer counts as a failure too, not only one that carries an error.
        EXPECT_FALSE(answer.isEmpty());
    }
    // Every request the admin port knows is shown.
    EXPECT_EQ(paths.size(), 15) << QStringList(paths.begin(), paths.end()).join(u'\n').toStdString();
    // One of the POST examples sets this board's charset, so reading it back shows that example
    // took effect.
    EXPECT_EQ(sim.adminGet(QStringLiteral("/boards/ryori01")).value(QStringLiteral("charset")).toString(),
              QStringLiteral("iso-2022-jp"))
        << "the settings example was applied";
}
