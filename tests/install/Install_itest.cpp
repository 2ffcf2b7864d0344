// Installing with `cmake --install` into a temporary prefix: every program and desktop file
// lands where the desktop looks for it, the desktop entries pass desktop-file-validate, the
// MIME type tells a communication settings file from other property lists, and the installed
// Tavrel finds the installed tavrelsplit (it cuts a waiting page at its start), and no installed
// program carries the screenshot hooks.

#include "store/AtomicFile.h"
#include "store/BoardLogFile.h"
#include "store/CommunicationSettings.h"
#include "store/DataFolder.h"
#include "store/PropertyList.h"
#include "store/UncutPages.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

struct Finished
{
    int exitCode = -1;
    QString output;
};

Finished run(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program + u" did not finish: "_qs + process.errorString()};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

class InstallTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_prefix = new TempDir;
        const Finished install =
            run(QStringLiteral(TAVREL_CMAKE_COMMAND),
                {u"--install"_qs, QStringLiteral(TAVREL_BUILD_DIR), u"--prefix"_qs, s_prefix->path()});
        s_installed = install.exitCode == 0;
        s_installOutput = install.output;
    }
    static void TearDownTestSuite()
    {
        delete s_prefix;
        s_prefix = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(s_installed) << s_installOutput.toStdString(); }

    static QString installed(const QString& relative) { return s_prefix->filePath(relative); }

    static inline TempDir* s_prefix = nullptr;
    static inline bool s_installed = false;
    static inline QString s_installOutput;
};

TEST_F(InstallTest, EveryProgramDesktopEntryIconAndTheMimeTypeLandInThePrefix)
{
    for (const char* program : {"Tavrel", "TavrelLite", "TavrelMigrate", "tavrelsplit", "tavrel-patrol"}) {
        SCOPED_TRACE(program);
        const QFileInfo file(installed(u"bin/"_qs + QLatin1StringView(program)));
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
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        EXPECT_TRUE(check.output.trimmed().isEmpty()) << check.output.toStdString();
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
    ASSERT_EQ(database.exitCode, 0) << database.output.toStdString();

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
        return run(gio, {u"info"_qs, u"-a"_qs, u"standard::content-type"_qs, path}, environment).output;
    };
    EXPECT_TRUE(contentType(settings).contains(u"standard::content-type: application/x-tavrel-settings"_qs))
        << contentType(settings).toStdString();
    EXPECT_FALSE(contentType(board).contains(u"application/x-tavrel-settings"_qs))
        << contentType(board).toStdString();

    const Finished handler = run(gio, {u"mime"_qs, u"application/x-tavrel-settings"_qs}, environment);
    EXPECT_TRUE(handler.output.contains(u": org.tavrel.Tavrel.desktop"_qs)) << handler.output.toStdString();
    const QString entry =
        QString::fromUtf8(readFile(installed(u"share/applications/org.tavrel.Tavrel.desktop"_qs)));
    EXPECT_TRUE(entry.contains(u"Exec=Tavrel %f"_qs));
}

TEST_F(InstallTest, TheInstalledTavrelCutsAWaitingPageWithTheInstalledTavrelsplit)
{
    TempDir home;
    const QString data = DataFolder::create(home.makeDir(u"data"_qs)).value();
    const DataFolder folder(data);
    ASSERT_TRUE(QFile::copy(fixturePath(u"pages/board_sjis.html"_qs), folder.tmpPath() + u"/BRD01.1"_qs));
    ASSERT_TRUE(UncutPages(folder.tmpPath()).write({u"BRD01.1"_qs}));
    PlistDict preferences;
    preferences.insert(u"TVLFolderPath"_qs, data);
    const QString config = home.makeDir(u"config"_qs);
    ASSERT_TRUE(PropertyList::writeFile(config + u"/org.tavrel.Tavrel.plist"_qs, preferences));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_qs, config);
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    QProcess tavrel;
    tavrel.setProcessEnvironment(environment);
    tavrel.setProcessChannelMode(QProcess::ForwardedChannels);
    // Started from elsewhere, so only its own folder can lead it to the cutter.
    tavrel.setWorkingDirectory(home.path());
    tavrel.start(installed(u"bin/Tavrel"_qs), {});
    ASSERT_TRUE(tavrel.waitForStarted());

    const QString boardLog = folder.warehousePath() + u"/BRD01"_qs;
    QDeadlineTimer deadline(60000);
    std::optional<BoardLogFile> cut;
    while (!deadline.hasExpired() && tavrel.state() == QProcess::Running) {
        if (QFile::exists(boardLog) && UncutPages(folder.tmpPath()).names().isEmpty()) {
            cut = BoardLogFile::read(boardLog);
            if (cut && !cut->body().isEmpty())
                break;
        }
        QThread::msleep(100);
    }
    tavrel.terminate();
    if (!tavrel.waitForFinished(10000))
        tavrel.kill();
    ASSERT_TRUE(cut.has_value()) << "no board log file was cut";
    EXPECT_FALSE(cut->body().isEmpty());
}

} // namespace
