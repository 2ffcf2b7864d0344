#include "platform/FakeSystemLog.h"
#include "platform/system/SyslogSystemLog.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using tavrel::test::FakeSystemLog;

namespace {

// Standard error pointed at a new terminal or pipe while it lives; what reaches it is read
// back through the other end.
class StandardErrorCapture
{
public:
    enum class Kind
    {
        Terminal,
        Pipe,
    };

    explicit StandardErrorCapture(Kind kind)
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        int writer = -1;
        if (kind == Kind::Terminal) {
            m_reader = ::posix_openpt(O_RDWR | O_NOCTTY);
            if (m_reader < 0 || ::grantpt(m_reader) != 0 || ::unlockpt(m_reader) != 0)
                return;
            writer = ::open(::ptsname(m_reader), O_RDWR | O_NOCTTY);
            // Bytes pass as they are (no line-end translation).
            termios mode;
            if (writer < 0 || ::tcgetattr(writer, &mode) != 0)
                return;
            ::cfmakeraw(&mode);
            ::tcsetattr(writer, TCSANOW, &mode);
        } else {
            int ends[2];
            if (::pipe(ends) != 0)
                return;
            m_reader = ends[0];
            writer = ends[1];
        }
        m_ready = ::dup2(writer, STDERR_FILENO) == STDERR_FILENO;
        ::close(writer);
    }
    ~StandardErrorCapture()
    {
        restore();
        if (m_reader >= 0)
            ::close(m_reader);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    bool isReady() const { return m_ready; }

    // Everything written so far (a terminal passes it on after a moment); standard error is
    // back where it was afterwards.
    QByteArray finish()
    {
        std::fflush(stderr);
        QByteArray bytes;
        pollfd wait{m_reader, POLLIN, 0};
        while (::poll(&wait, 1, 300) == 1 && (wait.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t got = ::read(m_reader, buffer, sizeof buffer);
            if (got <= 0)
                break;
            bytes.append(buffer, got);
        }
        restore();
        return bytes;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    int m_saved = -1;
    int m_reader = -1;
    bool m_ready = false;
};

} // namespace

TEST(SystemLog, DetailedLinesOnlyWhileTheFlagIsOn)
{
    FakeSystemLog log;
    log.log(QStringLiteral("Login"));
    log.logDetail(QStringLiteral("Cutting Log File : a"));
    log.setDetailEnabled(true);
    log.logDetail(QStringLiteral("Cutting Log File : b"));
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("Login"), QStringLiteral("Cutting Log File : b")}));
}

TEST(SystemLog, SyslogCopiesLinesAsTheyAreToAStandardErrorThatIsATerminalOnly)
{
    using Kind = StandardErrorCapture::Kind;
    const struct
    {
        const char* what;
        Kind kind;
        QByteArray copy;
    } cases[] = {
        // The lines are data: as a format they would read missing arguments and write
        // through %n.
        {"terminal", Kind::Terminal,
         "tavrel-test: Download : http://h.example.com/%s%s%s%n%n\n"
         "tavrel-test: \xE5\x8F\x97\xE4\xBF\xA1 : %n%p%x\n"},
        // Under cron or systemd the system log alone has them.
        {"pipe", Kind::Pipe, QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray written;
        {
            StandardErrorCapture capture(c.kind);
            ASSERT_TRUE(capture.isReady());
            tavrel::SyslogSystemLog log("tavrel-test");
            log.log(QStringLiteral("Download : http://h.example.com/%s%s%s%n%n"));
            log.logDetail(QStringLiteral("Delete Message : hidden while details are off"));
            log.setDetailEnabled(true);
            log.logDetail(QStringLiteral("受信 : %n%p%x"));
            written = capture.finish();
        }
        EXPECT_EQ(written, c.copy);
    }
}
