// Installing with `cmake --install` into a temporary prefix: every program and desktop file
// lands where the desktop looks for it, the desktop entries pass desktop-file-validate, the
// MIME type tells a communication settings file from other property lists, and the installed
// Tavrel finds the installed tavrelsplit (it cuts a waiting page at its start), and no installed
// program carries the screenshot hooks.

#include "InstallSupport.h"
#include "store/BoardLogFile.h"
#include "store/CommunicationSettings.h"
#include "store/PropertyList.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

TEST_F(InstallTest, EveryProgramDesktopEntryIconAndTheMimeTypeLandInThePrefix)
{
    for (const QString& program : installedPrograms()) {
        SCOPED_TRACE(program.toStdString());
        const QFileInfo file(installed(u"bin/"_qs + program));
        EXPECT_TRUE(file.isFile() && file.isExecutable());
    }
    const QString validate = QStandardPaths::findExecutable(u"desktop-file-validate"_qs);
    ASSERT_FALSE(validate.isEmpty())
        << "desktop-file-validate is missing: scripts/setup installs desktop-file-utils";
    for (const char* app : {"Tavrel", "TavrelLite", "TavrelMigrate"}) {
        SCOPED_TRACE(app);
        const QString id = u"org.tavrel."_qs + QLatin1StringView(app);
        const QString entry = installed(u"share/applications/"_qs + id + u".desktop"_qs);
        ASSERT_TRUE(QFile::exists(entry));
        const Finished check = run(validate, {entry});
        EXPECT_EQ(check.exitCode, 0) << check.all().toStdString();
        EXPECT_TRUE(check.all().trimmed().isEmpty()) << check.all().toStdString();
        EXPECT_TRUE(QFile::exists(installed(u"share/icons/hicolor/scalable/apps/"_qs + id + u".svg"_qs)));
        EXPECT_TRUE(QFile::exists(installed(u"share/icons/hicolor/48x48/apps/"_qs + id + u".png"_qs)));
    }
    EXPECT_TRUE(QFile::exists(installed(u"share/mime/packages/org.tavrel.Tavrel.xml"_qs)));
}

// The screenshot hooks (TAVREL_SHOW_*, TAVREL_MIGRATE_SHOW_RUN) live only in tavrel-screenshots,
// which stays in the build folder: no installed program can be steered by them.
TEST_F(InstallTest, TheInstalledProgramsHoldNoScreenshotHooks)
{
    for (const char* program : {"Tavrel", "TavrelLite", "TavrelMigrate"}) {
        SCOPED_TRACE(program);
        const QByteArray bytes = readFile(installed(u"bin/"_qs + QLatin1StringView(program)));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(bytes.contains("TAVREL_SHOW_"));
        EXPECT_FALSE(bytes.contains("TAVREL_MIGRATE_SHOW"));
    }
    EXPECT_FALSE(QFile::exists(installed(u"bin/tavrel-screenshots"_qs)));
}

// Asked of GIO, the lookup desktop file managers use. (Qt 6.4's QMimeDatabase lets a later
// folder's lower-priority match override an earlier folder's, so it would answer
// application/xml for any type installed outside /usr/share.)
TEST_F(InstallTest, TheDesktopTellsCommunicationSettingsFilesApartAndOpensThemWithTavrel)
{
    const QString update = QStandardPaths::findExecutable(u"update-mime-database"_qs);
    const QString gio = QStandardPaths::findExecutable(u"gio"_qs);
    ASSERT_FALSE(update.isEmpty()) << "update-mime-database is missing (shared-mime-info)";
    ASSERT_FALSE(gio.isEmpty()) << "gio is missing: scripts/setup installs libglib2.0-bin";
    const Finished database = run(update, {installed(u"share/mime"_qs)});
    ASSERT_EQ(database.exitCode, 0) << database.all().toStdString();

    TempDir files;
    const QString settings = files.filePath(u"Daily"_qs);
    ASSERT_TRUE(PropertyList::writeFile(settings, CommunicationSettings().toDictionary()));
    const QString board = files.filePath(u"BRD01"_qs);
    BoardLogFile log;
    log.header() = BoardLogHeader::newFileHeader();
    ASSERT_TRUE(log.write(board));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_DIRS"_qs, installed(u"share"_qs) + u":/usr/local/share:/usr/share"_qs);
    // The desktop offers only programs it can find.
    environment.insert(u"PATH"_qs, installed(u"bin"_qs) + u':' + environment.value(u"PATH"_qs));
    const auto contentType = [&](const QString& path) {
        return run(gio, {u"info"_qs, u"-a"_qs, u"standard::content-type"_qs, path}, environment).all();
    };
    EXPECT_TRUE(contentType(settings).contains(u"standard::content-type: application/x-tavrel-settings"_qs))
        << contentType(settings).toStdString();
    EXPECT_FALSE(contentType(board).contains(u"application/x-tavrel-settings"_qs))
        << contentType(board).toStdString();

    const Finished handler = run(gio, {u"mime"_qs, u"application/x-tavrel-settings"_qs}, environment);
    EXPECT_TRUE(handler.all().contains(u": org.tavrel.Tavrel.desktop"_qs)) << handler.all().toStdString();
    const QString entry =
        QString::fromUtf8(readFile(installed(u"share/applications/org.tavrel.Tavrel.desktop"_qs)));
    EXPECT_TRUE(entry.contains(u"Exec=Tavrel %f"_qs));
}

TEST_F(InstallTest, TheInstalledTavrelCutsAWaitingPageWithTheInstalledTavrelsplit)
{
    EXPECT_EQ(runTavrelOnAWaitingPage(installed(u"bin/Tavrel"_qs)), QString());
}

} // namespace
