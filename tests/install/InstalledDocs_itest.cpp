// What an install holds besides the programs, checked with the tools that read it: the manual
// pages (man-db and groff, all warnings on), the AppStream metadata (appstreamcli), the
// example systemd user units of tavrel-patrol (systemd-analyze), and the version the
// changelog, the metadata and the manual pages name.

#include "InstallSupport.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

// Fixes the locale at C.UTF-8 and drops LANGUAGE, which gettext would otherwise put ahead of
// LC_ALL, so every tool answers in the same untranslated text whatever the caller's settings.
// MANWIDTH pins man's line width at 80 columns.
QProcessEnvironment plainEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"LANGUAGE"_qs);
    environment.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
    environment.insert(u"MANWIDTH"_qs, u"80"_qs);
    return environment;
}

// The text of an installed .gz file.
QString gunzipped(const QString& path)
{
    // gzip -dc writes the unpacked text to standard output. A failed unpack yields an empty
    // string, so the startsWith and first-line checks that follow fail instead of reading stray
    // output.
    const Finished unpacked = run(u"gzip"_qs, {u"-dc"_qs, path});
    return unpacked.exitCode == 0 ? unpacked.output : QString();
}

// Each page name is built as share/man/man1/<program>.1.gz for every installed program, so a
// program without a page fails here.
TEST_F(InstallTest, EveryProgramHasAManualPageThatFormatsWithoutWarnings)
{
    const QString man = QStandardPaths::findExecutable(u"man"_qs);
    const QString lexgrog = QStandardPaths::findExecutable(u"lexgrog"_qs);
    ASSERT_FALSE(man.isEmpty() || lexgrog.isEmpty())
        << "man or lexgrog is missing: scripts/setup installs man-db";
    for (const QString& program : installedPrograms()) {
        SCOPED_TRACE(program.toStdString());
        const QString page = installed(u"share/man/man1/"_qs + program + u".1.gz"_qs);
        ASSERT_TRUE(QFileInfo::exists(page));
        // Every groff warning (-ww), as lintian asks for them.
        const Finished formatted =
            run(man, {u"--warnings=w"_qs, u"-E"_qs, u"UTF-8"_qs, u"-l"_qs, u"-Tutf8"_qs, u"-Z"_qs, page},
                plainEnvironment());
        // Both conditions are required. The exit status alone can be 0 while groff still prints
        // warnings, and those warnings show up only in the errors text, which must be empty.
        EXPECT_EQ(formatted.exitCode, 0) << formatted.errors.toStdString();
        EXPECT_EQ(formatted.errors, QString());
        EXPECT_FALSE(formatted.output.isEmpty());
        // The NAME line that whatis and apropos read.
        const Finished whatis = run(lexgrog, {page}, plainEnvironment());
        EXPECT_EQ(whatis.exitCode, 0) << whatis.all().toStdString();
        // lexgrog prints the page's whatis line in quotes after a colon. For tavrel-patrol the
        // output must hold `: "tavrel-patrol - `, meaning the NAME section starts with the
        // program's own name.
        EXPECT_TRUE(whatis.output.contains(u": \""_qs + program + u" - "_qs)) << whatis.output.toStdString();
    }
}

// --no-net keeps the validator from checking URLs over the network, so the result depends only on
// the file.
TEST_F(InstallTest, TheAppStreamMetadataIsValidAndLaunchesTheInstalledDesktopEntry)
{
    const QString appstreamcli = QStandardPaths::findExecutable(u"appstreamcli"_qs);
    ASSERT_FALSE(appstreamcli.isEmpty()) << "appstreamcli is missing: scripts/setup installs appstream";
    const QString metainfo = installed(u"share/metainfo/org.tavrel.Tavrel.metainfo.xml"_qs);
    ASSERT_TRUE(QFileInfo::exists(metainfo));
    const Finished validation =
        run(appstreamcli, {u"validate"_qs, u"--no-net"_qs, metainfo}, plainEnvironment());
    EXPECT_EQ(validation.exitCode, 0) << validation.all().toStdString();
    // With MultilineOption the anchor matches at each line start. Any line beginning "E: " or "W:
    // " fails the test, so a warning counts as much as an error even when the exit status is 0.
    EXPECT_FALSE(
        validation.all().contains(QRegularExpression(u"^[EW]: "_qs, QRegularExpression::MultilineOption)))
        << validation.all().toStdString();

    const QString text = QString::fromUtf8(readFile(metainfo));
    // Only the first launchable element is read. The desktop id it captures must name a desktop
    // file installed in this prefix.
    const QRegularExpression launchable(u"<launchable type=\"desktop-id\">([^<]+)</launchable>"_qs);
    const QRegularExpressionMatch match = launchable.match(text);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_TRUE(QFileInfo::exists(installed(u"share/applications/"_qs + match.captured(1))));
    // Each installed program must be listed in its own <binary> element in the metadata.
    for (const QString& program : installedPrograms())
        EXPECT_TRUE(text.contains(u"<binary>"_qs + program + u"</binary>"_qs)) << program.toStdString();
}

TEST_F(InstallTest, TheChangelogMetadataAndManualPagesNameThisVersion)
{
    const QString changelog = gunzipped(installed(u"share/doc/tavrel/changelog.gz"_qs));
    // TAVREL_VERSION is pasted into the literal at compile time. The changelog's first line must
    // therefore begin "tavrel (<version>) ", the Debian changelog heading.
    EXPECT_TRUE(changelog.startsWith(u"tavrel (" TAVREL_VERSION ") "_qs)) << changelog.left(80).toStdString();
    EXPECT_TRUE(QFileInfo(installed(u"share/doc/tavrel/copyright"_qs)).size() > 0);

    const QString metainfo =
        QString::fromUtf8(readFile(installed(u"share/metainfo/org.tavrel.Tavrel.metainfo.xml"_qs)));
    // The newest release comes first.
    const QRegularExpressionMatch release =
        QRegularExpression(u"<release version=\"([^\"]+)\""_qs).match(metainfo);
    ASSERT_TRUE(release.hasMatch());
    // Because match() returns the first release element only, older releases further down may name
    // any version.
    EXPECT_EQ(release.captured(1), QStringLiteral(TAVREL_VERSION));

    for (const QString& program : installedPrograms()) {
        SCOPED_TRACE(program.toStdString());
        const QString page = gunzipped(installed(u"share/man/man1/"_qs + program + u".1.gz"_qs));
        // The first line of the unpacked page must carry "Tavrel <version>" in double quotes, as
        // one argument of the page's heading.
        EXPECT_TRUE(page.section(u'\n', 0, 0).contains(u"\"Tavrel " TAVREL_VERSION "\""_qs))
            << page.section(u'\n', 0, 0).toStdString();
    }
}

TEST_F(InstallTest, TheExampleSystemdUnitsVerifyAndStartTheInstalledPatrol)
{
    const QString examples = installed(u"share/doc/tavrel/examples/"_qs);
    const QString service = examples + u"tavrel-patrol.service"_qs;
    const QString timer = examples + u"tavrel-patrol.timer"_qs;
    ASSERT_TRUE(QFileInfo::exists(service) && QFileInfo::exists(timer));
    const QString unit = QString::fromUtf8(readFile(service));
    // ExecStart must name the absolute path of tavrel-patrol in this prefix, followed by a space
    // and its arguments, so the example unit starts the installed patrol.
    EXPECT_TRUE(unit.contains(u"\nExecStart="_qs + installed(u"bin/tavrel-patrol "_qs)))
        << unit.toStdString();

    const QString analyze = QStandardPaths::findExecutable(u"systemd-analyze"_qs);
    // A host without systemd-analyze skips this part of the test rather than failing it. The unit
    // files above are still checked.
    if (analyze.isEmpty())
        GTEST_SKIP() << "systemd-analyze is missing (package systemd), so the units cannot be verified here";
    TempDir runtime;
    QProcessEnvironment environment = plainEnvironment();
    // The user manager's checks need a runtime folder; the manual page named under
    // Documentation= must be found too.
    if (environment.value(u"XDG_RUNTIME_DIR"_qs).isEmpty())
        environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    environment.insert(u"MANPATH"_qs, installed(u"share/man"_qs));
    const Finished verified = run(analyze, {u"--user"_qs, u"verify"_qs, service, timer}, environment);
    // Only a manager that cannot start in this environment leads to a skip. Any other failure of
    // verify still fails the test.
    if (verified.exitCode != 0 && verified.errors.contains(u"Failed to initialize manager"_qs))
        GTEST_SKIP() << "systemd-analyze cannot run here: " << verified.errors.toStdString();
    EXPECT_EQ(verified.exitCode, 0) << verified.all().toStdString();
    // verify must print nothing at all, on either stream.
    EXPECT_EQ(verified.all(), QString());
}

} // namespace
