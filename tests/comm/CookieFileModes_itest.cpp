// The session cookie files a real login and the cookie exchanges of an old-style board leave
// in the data folder are credentials: readable by the user alone, in a folder closed to others.

#include "SimulatedRun.h"
#include "support/QtPrinters.h"

#include <QFile>

#include <sys/stat.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// The permission bits of a file or folder; -1 when it does not exist.
int modeOf(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Sets the process's umask while it lives.
class Umask
{
public:
    explicit Umask(mode_t mask)
        : m_old(::umask(mask))
    {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t m_old;
};

} // namespace

TEST_F(SimulatedRun, TheCookieFilesAreTheUsersAloneInAFolderClosedToOthers)
{
    // The usual umask, under which files made without care are readable by everyone.
    const Umask usual(022);
    ASSERT_EQ(::chmod(QFile::encodeName(f.m_dataFolder.path()).constData(), 0755), 0);
    writePatrol({RunFixture::board(oldBase(), u"old1"_s, u"NO"_s, u"20"_s)});
    // The cookie file as the login left it, when the first page is about to be fetched.
    int afterLogin = -2;
    f.m_panel.onStatusText = [&](const QString& text) {
        if (afterLogin == -2 && text.startsWith(RunFixture::text(u"StatusJushin")))
            afterLogin = modeOf(f.m_dataFolder.loginCookiesPath());
    };
    EXPECT_EQ(f.run(u"sim"_s, &CommunicationRun::tsuushinJunkai), true);
    EXPECT_TRUE(f.m_alerts.alerts().isEmpty());

    EXPECT_EQ(afterLogin, 0600);
    // The old-style board's answers replaced the login's cookies.
    EXPECT_TRUE(readFile(f.m_dataFolder.loginCookiesPath()).contains("Set-Cookie: NFSESSION="));
    EXPECT_EQ(modeOf(f.m_dataFolder.loginCookiesPath()), 0600);
    EXPECT_EQ(modeOf(f.m_dataFolder.path()), 0700);
}
