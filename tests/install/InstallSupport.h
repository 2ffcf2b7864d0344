#pragma once

// What the install tests share: running a program to its end, this build installed into a
// temporary prefix, and the installed Tavrel started offscreen on a data folder with a page
// waiting to be cut.

#include "store/BoardLogFile.h"
#include "store/DataFolder.h"
#include "store/DataFolderLock.h"
#include "store/PropertyList.h"
#include "store/UncutPages.h"
#include "support/TempDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace tavrel::test {

struct Finished
{
    int exitCode = -1;
    QString output; // standard output
    QString errors; // standard error, or why the program did not finish
    QString all() const { return output + errors; }
};

inline Finished run(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                    int timeoutMs = 180000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        const QString why = process.errorString();
        process.kill();
        process.waitForFinished(5000);
        return {-1, QString::fromLocal8Bit(process.readAllStandardOutput()),
                program + u" did not finish: " + why + u'\n' +
                    QString::fromLocal8Bit(process.readAllStandardError())};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The programs installed into bin.
inline const QStringList& installedPrograms()
{
    static const QStringList programs{u"Tavrel"_qs, u"TavrelLite"_qs, u"TavrelMigrate"_qs, u"tavrelsplit"_qs,
                                      u"tavrel-patrol"_qs};
    return programs;
}

// Starts the installed Tavrel at `tavrel` offscreen on a new data folder holding one board page
// waiting to be cut, waits until the window is up (Tavrel holds the folder's lock) and the
// page is cut into its board log file by the tavrelsplit beside it, then ends it. Returns what
// went wrong; empty when all of it happened.
inline QString runTavrelOnAWaitingPage(const QString& tavrel)
{
    TempDir home;
    const std::optional<QString> created = DataFolder::create(home.makeDir(u"data"_qs));
    if (!created)
        return u"no data folder could be made"_qs;
    const DataFolder folder(*created);
    if (!QFile::copy(fixturePath(u"pages/board_sjis.html"_qs), folder.tmpPath() + u"/BRD01.1"_qs) ||
        !UncutPages(folder.tmpPath()).write({u"BRD01.1"_qs}))
        return u"the waiting page could not be put in Tmp"_qs;
    PlistDict preferences;
    preferences.insert(u"TVLFolderPath"_qs, *created);
    const QString config = home.makeDir(u"config"_qs);
    if (!PropertyList::writeFile(config + u"/org.tavrel.Tavrel.plist"_qs, preferences))
        return u"the preferences could not be written"_qs;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_qs, config);
    environment.insert(u"XDG_CACHE_HOME"_qs, home.makeDir(u"cache"_qs));
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Started from elsewhere, so only its own folder can lead it to the cutter.
    process.setWorkingDirectory(home.path());
    process.start(tavrel, {});
    if (!process.waitForStarted())
        return tavrel + u" did not start: " + process.errorString();

    const QString boardLog = folder.warehousePath() + u"/BRD01"_qs;
    const DataFolderLock lock(*created);
    bool holdsLock = false;
    bool cut = false;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running && !(holdsLock && cut)) {
        const std::optional<DataFolderLock::Holder> holder = lock.holder();
        holdsLock = holder && holder->pid == process.processId();
        if (!cut && QFile::exists(boardLog) && UncutPages(folder.tmpPath()).names().isEmpty()) {
            const std::optional<BoardLogFile> log = BoardLogFile::read(boardLog);
            cut = log && !log->body().isEmpty();
        }
        QThread::msleep(100);
    }
    const bool ended = process.state() != QProcess::Running;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
    if (ended)
        return tavrel + u" ended by itself, with exit status " + QString::number(process.exitCode());
    if (!holdsLock)
        return tavrel + u" did not open the data folder (it holds no lock on it)";
    if (!cut)
        return tavrel + u" did not cut the waiting page into a board log file";
    return {};
}

// This very build installed with `cmake --install` into a temporary prefix, once per test
// program run.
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
        s_installOutput = install.all();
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

} // namespace tavrel::test
