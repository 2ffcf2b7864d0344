// The Debian package of this very build, made with cpack as scripts/package makes it from its
// release build: lintian finds no error in it, its control fields are filled (the libraries'
// packages found by dpkg-shlibdeps), and, as root, it installs with dpkg, its programs run
// from /usr/bin (Tavrel offscreen on a data folder, with the installed tavrelsplit), and a
// purge leaves nothing of it on disk.

#include "InstallSupport.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

const QString kPackage = u"tavrel"_qs;

QProcessEnvironment dpkgEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DEBIAN_FRONTEND"_qs, u"noninteractive"_qs);
    environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
    // dpkg runs ldconfig and the triggers from the system's folders.
    environment.insert(u"PATH"_qs, u"/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"_qs);
    return environment;
}

// The package's status line, e.g. "install ok installed"; empty when it is not on the machine
// (dpkg does not know it, or remembers it only as not installed).
QString packageStatus()
{
    const Finished status =
        run(u"dpkg-query"_qs, {u"-W"_qs, u"-f=${Status}"_qs, kPackage}, dpkgEnvironment());
    const QString line = status.output.trimmed();
    return status.exitCode != 0 || line.endsWith(u" not-installed"_qs) ? QString() : line;
}

// True when a package other than ours owns `path`.
bool ownedByAnotherPackage(const QString& path)
{
    const Finished owner = run(u"dpkg-query"_qs, {u"-S"_qs, path}, dpkgEnvironment());
    return owner.exitCode == 0;
}

// Purges the package when a test ends while it is installed, whatever failed on the way.
class PurgeAtEnd
{
public:
    ~PurgeAtEnd()
    {
        if (!packageStatus().isEmpty())
            run(u"dpkg"_qs, {u"--purge"_qs, kPackage}, dpkgEnvironment());
    }
};

class DebianPackageSlow : public ::testing::Test
{
protected:
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    // Packs the build on first use (a test that skips itself costs no packing); fails the test
    // with cpack's output when it made no package.
    static bool pack()
    {
        if (!s_folder) {
            s_folder = new TempDir;
            const QString cpack =
                QFileInfo(QStringLiteral(TAVREL_CMAKE_COMMAND)).absolutePath() + u"/cpack"_qs;
            const Finished packed =
                run(cpack,
                    {u"-G"_qs, u"DEB"_qs, u"--config"_qs,
                     QStringLiteral(TAVREL_BUILD_DIR "/CPackConfig.cmake"), u"-B"_qs, s_folder->path()},
                    dpkgEnvironment());
            s_packOutput = packed.all();
            const QStringList debs = QDir(s_folder->path()).entryList({u"*.deb"_qs}, QDir::Files);
            if (packed.exitCode == 0 && debs.size() == 1)
                s_deb = s_folder->filePath(debs.first());
        }
        EXPECT_FALSE(s_deb.isEmpty()) << "cpack made no package:\n" << s_packOutput.toStdString();
        return !s_deb.isEmpty();
    }

    static QString field(const QString& name)
    {
        return run(u"dpkg-deb"_qs, {u"--field"_qs, s_deb, name}).output.trimmed();
    }

    static inline TempDir* s_folder = nullptr;
    static inline QString s_deb;
    static inline QString s_packOutput;
};

TEST_F(DebianPackageSlow, LintianFindsNoErrorAndTheControlFieldsAreFilled)
{
    if (!pack())
        return;
    EXPECT_EQ(field(u"Package"_qs), kPackage);
    EXPECT_EQ(field(u"Version"_qs), QStringLiteral(TAVREL_VERSION));
    EXPECT_EQ(field(u"Section"_qs), u"net"_qs);
    EXPECT_EQ(field(u"Priority"_qs), u"optional"_qs);
    EXPECT_TRUE(field(u"Maintainer"_qs).contains(QRegularExpression(u"^[^<]+ <[^@>\\s]+@[^>\\s]+>$"_qs)))
        << field(u"Maintainer"_qs).toStdString();
    EXPECT_EQ(field(u"Homepage"_qs), QString());
    const QString description = field(u"Description"_qs);
    EXPECT_TRUE(description.startsWith(u"offline client for the @nifty Web Forum\n"_qs))
        << description.toStdString();
    // dpkg-shlibdeps's part, and what is only run or loaded by name.
    const QString depends = field(u"Depends"_qs);
    for (const char* dependency : {"libqt6core6", "libqt6widgets6", "libqt6keychain1", "libpugixml1v5",
                                   "libsqlite3-0", "libc6", "curl", "qt6-qpa-plugins"})
        EXPECT_TRUE(depends.contains(
            QRegularExpression(u"(^|, )"_qs + QLatin1StringView(dependency) + u"( |,|$)"_qs)))
            << dependency << " missing in " << depends.toStdString();

    const QString contents = run(u"dpkg-deb"_qs, {u"--contents"_qs, s_deb}).output;
    for (const QString& program : installedPrograms()) {
        EXPECT_TRUE(contents.contains(u" ./usr/bin/"_qs + program + u'\n')) << program.toStdString();
        EXPECT_TRUE(contents.contains(u" ./usr/share/man/man1/"_qs + program + u".1.gz"_qs))
            << program.toStdString();
    }
    for (const char* file :
         {"./usr/share/metainfo/org.tavrel.Tavrel.metainfo.xml", "./usr/share/doc/tavrel/copyright",
          "./usr/share/doc/tavrel/examples/tavrel-patrol.service"})
        EXPECT_TRUE(contents.contains(QLatin1StringView(file))) << file;

    const QString lintian = QStandardPaths::findExecutable(u"lintian"_qs);
    ASSERT_FALSE(lintian.isEmpty()) << "lintian is missing: scripts/setup installs it";
    const Finished checked = run(lintian, {u"--fail-on"_qs, u"error"_qs, s_deb}, dpkgEnvironment());
    EXPECT_EQ(checked.exitCode, 0) << checked.all().toStdString();
    EXPECT_FALSE(checked.output.contains(QRegularExpression(u"^E: "_qs, QRegularExpression::MultilineOption)))
        << checked.output.toStdString();
}

TEST_F(DebianPackageSlow, InstallsRunsAndPurgesWithoutLeavingAnythingAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "installing a package with dpkg needs root; run the tests as root to include this";
    if (const QString status = packageStatus(); !status.isEmpty())
        GTEST_SKIP() << "a package " << kPackage.toStdString() << " is on this machine already ("
                     << status.toStdString() << "); the test leaves it alone";
    if (!pack())
        return;
    const PurgeAtEnd purge;

    const Finished installed = run(u"dpkg"_qs, {u"--install"_qs, s_deb}, dpkgEnvironment());
    ASSERT_EQ(installed.exitCode, 0) << installed.all().toStdString();
    ASSERT_EQ(packageStatus(), u"install ok installed"_qs);
    QStringList files = run(u"dpkg-query"_qs, {u"--listfiles"_qs, kPackage}, dpkgEnvironment())
                            .output.split(u'\n', Qt::SkipEmptyParts);
    files.removeAll(u"/."_qs);
    ASSERT_TRUE(files.contains(u"/usr/bin/Tavrel"_qs)) << files.join(u'\n').toStdString();

    const Finished version = run(u"/usr/bin/tavrelsplit"_qs, {u"--version"_qs});
    EXPECT_EQ(version.exitCode, 0) << version.all().toStdString();
    EXPECT_EQ(version.output, u"tavrelsplit " TAVREL_VERSION "\n"_qs);
    const Finished help = run(u"/usr/bin/tavrel-patrol"_qs, {u"--help"_qs});
    EXPECT_EQ(help.exitCode, 0) << help.all().toStdString();
    EXPECT_TRUE(help.output.contains(u"SETTINGS_NAME"_qs)) << help.output.toStdString();
    EXPECT_EQ(runTavrelOnAWaitingPage(u"/usr/bin/Tavrel"_qs), QString());
    // The desktop's MIME trigger ran: the type is known system-wide now.
    const bool mimeTrigger = !QStandardPaths::findExecutable(u"update-mime-database"_qs).isEmpty();
    const QString mimeType = u"/usr/share/mime/application/x-tavrel-settings.xml"_qs;
    if (mimeTrigger) {
        EXPECT_TRUE(QFileInfo::exists(mimeType));
    }

    const Finished purged = run(u"dpkg"_qs, {u"--purge"_qs, kPackage}, dpkgEnvironment());
    ASSERT_EQ(purged.exitCode, 0) << purged.all().toStdString();
    EXPECT_EQ(packageStatus(), QString());
    for (const QString& path : files) {
        const QFileInfo left(path);
        if (!left.exists() && !left.isSymLink())
            continue;
        // A folder stays when others' files are in it or another package has it too.
        const bool shared =
            left.isDir() && !left.isSymLink() &&
            (!QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) ||
             ownedByAnotherPackage(path));
        EXPECT_TRUE(shared) << path.toStdString() << " is left after the purge";
    }
    if (mimeTrigger) {
        EXPECT_FALSE(QFileInfo::exists(mimeType));
    }
}

} // namespace
