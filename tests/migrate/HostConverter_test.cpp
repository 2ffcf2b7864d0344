// Whole runs of the host converter over real files: finding the data folder, which files
// are converted, the progress texts, failures, the stop rule and the data folder's lock.

#include "migrate/HostConverter.h"
#include "migrate/MigrateFixture.h"
#include "platform/FakeAlertPanel.h"
#include "store/AtomicFile.h"
#include "store/DataFolderLock.h"
#include "store/PlistTestSupport.h"
#include "support/QtPrinters.h"
#include "support/WriteFaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tavrel::test {
namespace {

// Gives each test a MigrateFolder with data and preferences, a FakeAlertPanel that records alerts,
// and a HostConverter, and collects every emitted percent text, message text and button state in
// order so tests can compare whole sequences.
class HostConverterTest : public ::testing::Test
{
protected:
    // The converter is built from alerts and folder, which are declared before it and so are
    // constructed first; reordering the members would pass it unbuilt objects.
    HostConverterTest()
        : converter(alerts, folder.preferencesPath())
    {
        QObject::connect(&converter, &HostConverter::percentTextChanged,
                         [this](const QString& text) { percentTexts.append(text); });
        QObject::connect(&converter, &HostConverter::messageTextChanged,
                         [this](const QString& text) { messageTexts.append(text); });
        QObject::connect(&converter, &HostConverter::convertButtonEnabledChanged,
                         [this](bool enabled) { buttonStates.append(enabled); });
    }

    // Starts a run and waits until it is idle again.
    void run()
    {
        // Files are converted in scheduled steps, so the run is waited for with qWaitFor, which
        // processes events, for up to 10 s.
        converter.startConvert();
        ASSERT_TRUE(QTest::qWaitFor([this] { return idle(); }, 10000));
    }
    // Idle status alone is not taken as the end: no file step may still be scheduled either.
    bool idle() const { return converter.nowStatus() == HostConverter::Idle && !converter.isFileScheduled(); }

    // Exactly one alert, titled "Error", with the given message and a single OK button.
    void expectOneErrorAlert(const QString& message)
    {
        ASSERT_EQ(alerts.alerts().size(), 1);
        EXPECT_EQ(alerts.alerts().first().title, QStringLiteral("Error"));
        EXPECT_EQ(alerts.alerts().first().message, message);
        EXPECT_EQ(alerts.alerts().first().buttons, QStringList{QStringLiteral("OK")});
    }

    MigrateFolder folder;
    FakeAlertPanel alerts;
    HostConverter converter;
    QStringList percentTexts;
    QStringList messageTexts;
    QList<bool> buttonStates;
};

TEST_F(HostConverterTest, WithoutUsablePreferencesItAlertsConvertsNothingAndKeepsTheButtonEnabled)
{
    const QString board = folder.writeBoardFile(QStringLiteral("b1"));
    const QByteArray before = readFile(board);
    struct Case
    {
        const char* what;
        QByteArray file; // empty: no preferences file at all
        QString message;
        QString reason; // what the alert says after the file's path
    };
    const QString findFailure = QStringLiteral("Fail to find Tavrel preference file.");
    const QString pathFailure = QStringLiteral("Fail to read TavrelFolder path.");
    // Serializes a dictionary as the preferences file's bytes.
    auto prefs = [](const PlistDict& dict) { return PropertyList::serialize(dict); };
    const QString noPath = QStringLiteral("no text under \"TVLFolderPath\"");
    // The first three fail at finding the file; the last three fail at reading the path, where a
    // missing, empty or non-text TVLFolderPath all give the same reason.
    const Case cases[] = {
        {"missing", QByteArray(), findFailure, QStringLiteral("No such file or directory")},
        {"not a property list", "<plist><dict><key>TVLFolderPath</key>", findFailure, QString()},
        {"an array", prefs(PlistDict()).replace("dict", "array"), findFailure,
         QStringLiteral("the root is not a dictionary")},
        {"no path", prefs({{QStringLiteral("Other"), QStringLiteral("x")}}), pathFailure, noPath},
        {"empty path", prefs({{QStringLiteral("TVLFolderPath"), QString()}}), pathFailure, noPath},
        {"path not a text", prefs({{QStringLiteral("TVLFolderPath"), PlistValue(5)}}), pathFailure, noPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first makes each case start from nothing, so "missing" really has no
        // file.
        QFile::remove(folder.preferencesPath());
        // An empty byte array stands for no file and writes none.
        if (!c.file.isEmpty())
            folder.dir().writeFile(QStringLiteral("config/org.tavrel.Tavrel.plist"), c.file);
        alerts.clear();
        buttonStates.clear();
        // Not run(): the failure comes within startConvert itself, so the alert is already there
        // when it returns.
        converter.startConvert();
        // The failure, then the file and what is wrong with it.
        ASSERT_EQ(alerts.alerts().size(), 1);
        const QString message = alerts.alerts().first().message;
        const QString head = c.message + u"\n\n" + folder.preferencesPath() + u": ";
        EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
        // Something must follow the path and ": "; for the case whose reason is empty this is the
        // only check on the reason.
        EXPECT_GT(message.size(), head.size()) << message.toStdString();
        EXPECT_TRUE(message.endsWith(c.reason)) << message.toStdString();
        // The button never changes state, so the failure comes before a run begins.
        EXPECT_TRUE(buttonStates.isEmpty());
        EXPECT_TRUE(idle());
        EXPECT_EQ(readFile(board), before);
    }
    // Tavrel's own file is only read, never moved aside or repaired.
    EXPECT_EQ(readFile(folder.preferencesPath()), prefs({{QStringLiteral("TVLFolderPath"), PlistValue(5)}}));
}

TEST_F(HostConverterTest, AFolderWithNothingToConvertShowsAHundredPercentAtOnce)
{
    // An empty folder and a folder that does not exist both count as nothing to convert.
    const QString paths[] = {folder.dir().makeDir(QStringLiteral("empty/TavrelFolder")),
                             folder.dir().filePath(QStringLiteral("missing/TavrelFolder"))};
    for (const QString& path : paths) {
        folder.writePreferences({{QStringLiteral("TVLFolderPath"), path}});
        percentTexts.clear();
        buttonStates.clear();
        converter.startConvert();
        // All before the first timer.
        EXPECT_EQ(percentTexts, QStringList{QStringLiteral(" 100.0 %")});
        EXPECT_EQ(buttonStates, (QList<bool>{false, true}));
        EXPECT_TRUE(idle());
    }
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

TEST_F(HostConverterTest, ConvertsAccessThenWarehouseAndLeavesDotNamesAndBrokenFilesAlone)
{
    const QString access = folder.writeAccessFile(QStringLiteral("Daily"));
    const QString board1 = folder.writeBoardFile(QStringLiteral("b1"));
    const QString board2 = folder.writeBoardFile(QStringLiteral("b2"));
    // A truncated property list that the converter cannot read.
    const QString broken = folder.dir().writeFile(QStringLiteral("data/TavrelFolder/Warehouse/broken"),
                                                  "<?xml version=\"1.0\"?><plist><dict><key>Header</key>");
    // Never data: dot-names in both folders, "_" names in Warehouse.
    QStringList untouched{
        MigrateFolder::write(folder.data().accessPath() + u"/.hidden",
                             PropertyList::readDictionaryFile(access).value()),
        MigrateFolder::write(folder.data().warehousePath() + u"/.b1.tmp",
                             PropertyList::readDictionaryFile(board1).value()),
        MigrateFolder::write(folder.data().warehousePath() + u"/_b1",
                             PropertyList::readDictionaryFile(board1).value()),
    };
    QList<QByteArray> untouchedBytes;
    for (const QString& path : untouched)
        untouchedBytes.append(readFile(path));
    const QByteArray brokenBytes = readFile(broken);

    run();

    // The access file is listed alone; the Warehouse list includes the broken file.
    EXPECT_EQ(converter.accsessArray(), QStringList{access});
    EXPECT_EQ(converter.warehouseArray(), (QStringList{board1, board2, broken}));
    EXPECT_EQ(converter.accessCounter(), 1);
    EXPECT_EQ(converter.warehouseCounter(), 3);
    // Four files give steps of 25: "0.0" before the first file, then one text after each.
    EXPECT_EQ(percentTexts,
              (QStringList{QStringLiteral("   0.0 %"), QStringLiteral("  25.0 %"), QStringLiteral("  50.0 %"),
                           QStringLiteral("  75.0 %"), QStringLiteral(" 100.0 %")}));
    // Each file, the broken one included, is announced by its name before it is handled.
    EXPECT_EQ(messageTexts,
              (QStringList{QStringLiteral("Convert file: Daily"), QStringLiteral("Convert file: b1"),
                           QStringLiteral("Convert file: b2"), QStringLiteral("Convert file: broken")}));
    EXPECT_EQ(buttonStates, (QList<bool>{false, true}));
    // The failure, then the file and why it cannot be read.
    const QString readFailure = u"Fail to read Warehouse File : broken\n\n" + broken + u": ";
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_TRUE(alerts.alerts().first().message.startsWith(readFailure))
        << alerts.alerts().first().message.toStdString();
    EXPECT_GT(alerts.alerts().first().message.size(), readFailure.size());

    for (const QString& path : {access, board1, board2})
        EXPECT_FALSE(folder.namesOldHost(path)) << path.toStdString();
    const PlistDict header = PropertyList::readDictionaryFile(board1)->value(u"Header").toDict();
    // The board's PostURL now points at the new host's board URL plus "/post".
    EXPECT_EQ(header.string(u"PostURL"), folder.hosts().newBoardURL(QStringLiteral("b1")) + u"/post");
    EXPECT_EQ(readFile(broken), brokenBytes);
    for (qsizetype i = 0; i < untouched.size(); ++i)
        EXPECT_EQ(readFile(untouched[i]), untouchedBytes[i]) << untouched[i].toStdString();
}

TEST_F(HostConverterTest, AFileWithoutAnOldHostIsNotWrittenAgain)
{
    const QString access = folder.writeAccessFile(QStringLiteral("Daily"));
    const QString board = folder.writeBoardFile(QStringLiteral("b1"));
    // The first run converts both files, so neither names the old host any more.
    run();
    ASSERT_FALSE(folder.namesOldHost(access));
    ASSERT_FALSE(folder.namesOldHost(board));
    // A board whose links all name the new host already, and one that is due for conversion.
    const QString fresh = folder.writeBoardFile(QStringLiteral("b2"));
    run();
    const QString due = folder.writeBoardFile(QStringLiteral("b3"));

    // Each file as it stands: its inode (a rewrite puts a new file in place) and an old
    // modification time (which any write would renew).
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    struct Seen
    {
        QString path;
        ino_t inode;
        QByteArray bytes;
    };
    QList<Seen> unchanged;
    for (const QString& path : {access, board, fresh}) {
        QFile file(path);
        // Opened ReadWrite because setting the modification time needs the file open for writing.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        struct stat info;
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        unchanged.append({path, info.st_ino, readFile(path)});
    }
    alerts.clear();
    run();
    EXPECT_TRUE(alerts.alerts().isEmpty());
    // All four files count as handled, though only due is written.
    EXPECT_EQ(converter.accessCounter() + converter.warehouseCounter(), 4);
    for (const Seen& seen : unchanged) {
        SCOPED_TRACE(seen.path.toStdString());
        struct stat info;
        ASSERT_EQ(::stat(QFile::encodeName(seen.path).constData(), &info), 0);
        // The same inode shows no replacement by rename, and the same modification time shows no
        // write in place.
        EXPECT_EQ(info.st_ino, seen.inode);
        EXPECT_EQ(QFileInfo(seen.path).lastModified(), old);
        EXPECT_EQ(readFile(seen.path), seen.bytes);
    }
    EXPECT_FALSE(folder.namesOldHost(due));
}

TEST_F(HostConverterTest, AFileThatCannotBeWrittenIsReportedKeptAsItWasAndTheRunGoesOn)
{
    // One case for each AtomicFile step, each failing with its own errno.
    const struct
    {
        AtomicFile::Step step;
        int code;
    } cases[] = {
        {AtomicFile::Step::Create, EACCES}, {AtomicFile::Step::Write, ENOSPC}, {AtomicFile::Step::Sync, EIO},
        {AtomicFile::Step::Close, EDQUOT},  {AtomicFile::Step::Rename, EROFS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.code));
        // Each case writes both boards again, so both name the old host at the start.
        const QString board1 = folder.writeBoardFile(QStringLiteral("b1"));
        const QString board2 = folder.writeBoardFile(QStringLiteral("b2"));
        const QByteArray before = readFile(board1);
        alerts.clear();
        {
            // The first file's write fails at that step.
            InjectedFault fault(c.step, 1, c.code);
            run();
        }
        // The alert names the file, then its path and the errno's text from strerror.
        expectOneErrorAlert(u"Fail to write Warehouse File : b1\n\n" + board1 + u": " +
                            QString::fromLocal8Bit(std::strerror(c.code)));
        // A failure at any step leaves b1's old bytes in place.
        EXPECT_EQ(readFile(board1), before);
        EXPECT_FALSE(folder.namesOldHost(board2));
        // b1 is counted although its write failed, and b2 is converted after it.
        EXPECT_EQ(converter.warehouseCounter(), 2);
    }
}

TEST_F(HostConverterTest, AfterStopExactlyOneMoreFileIsConverted)
{
    // Three access files and five boards, eight in all, converted in this order.
    QStringList files;
    for (int i = 1; i <= 3; ++i)
        files.append(folder.writeAccessFile(QStringLiteral("a%1").arg(i)));
    for (int i = 1; i <= 5; ++i)
        files.append(folder.writeBoardFile(QStringLiteral("b%1").arg(i)));

    // The user presses stop between two files, while the fourth file is shown.
    int handledAtStop = -1;
    // When b1, the fourth file, is announced, a zero-delay timer stops the run from the next
    // event, after recording how many files were handled by then.
    QObject::connect(&converter, &HostConverter::messageTextChanged, [&](const QString& text) {
        if (text == QStringLiteral("Convert file: b1") && handledAtStop < 0)
            QTimer::singleShot(0, &converter, [&] {
                handledAtStop = converter.accessCounter() + converter.warehouseCounter();
                converter.stopConvert();
            });
    });
    run();

    // At least the four files up to b1 were handled at the stop.
    ASSERT_GE(handledAtStop, 4);
    // At least one file must remain unconverted, or the stop rule would not be tested.
    ASSERT_LT(handledAtStop + 1, files.size());
    // Exactly one file more is converted after the stop.
    const int handled = handledAtStop + 1;
    EXPECT_EQ(converter.accessCounter() + converter.warehouseCounter(), handled);
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(folder.namesOldHost(files[i]), i >= handled) << files[i].toStdString();
    EXPECT_EQ(buttonStates, (QList<bool>{false, true}));
    // The last percent is the handled share, e.g. 5 of 8 gives percentText(62.5).
    EXPECT_EQ(percentTexts.last(), HostConverter::percentText(handled * 100.0 / files.size()));

    // The next start begins again from the first file and goes to the end.
    run();
    EXPECT_EQ(converter.accessCounter(), 3);
    EXPECT_EQ(converter.warehouseCounter(), 5);
    for (const QString& file : files)
        EXPECT_FALSE(folder.namesOldHost(file)) << file.toStdString();
}

TEST_F(HostConverterTest, NoRunWhileAnotherProgramHoldsTheDataFolderAndTheRunHoldsItMeanwhile)
{
    const QString board = folder.writeBoardFile(QStringLiteral("b1"));
    folder.writeBoardFile(QStringLiteral("b2"));
    const QByteArray before = readFile(board);
    // A temporary file that a write killed long ago left: only the lock's holder removes it.
    const QString stale =
        folder.dir().writeFile(QStringLiteral("data/TavrelFolder/Warehouse/.b1.Ab12Cd"), "partial");
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    {
        // Tavrel has the folder open.
        DataFolderLock tavrel(folder.data().path());
        // This process takes the lock as Tavrel would, so the alert names this process's PID.
        ASSERT_TRUE(tavrel.tryLock());
        converter.startConvert();
        ASSERT_EQ(alerts.alerts().size(), 1);
        const QString message = alerts.alerts().first().message;
        EXPECT_TRUE(message.contains(u"process " + QString::number(QCoreApplication::applicationPid())))
            << message.toStdString();
        // What to do: quit that program, or remove its lock when it is surely gone.
        EXPECT_TRUE(message.contains(u"Quit that program")) << message.toStdString();
        EXPECT_TRUE(message.contains(u"remove " + folder.data().path() + u"/.tavrel.lock"))
            << message.toStdString();
        // The converter never held the lock, so it left the stale file alone.
        EXPECT_TRUE(QFileInfo::exists(stale));
        EXPECT_TRUE(buttonStates.isEmpty());
        EXPECT_TRUE(idle());
        EXPECT_EQ(readFile(board), before);
    }

    // While the run goes on, Tavrel could not open the folder; afterwards it can.
    bool heldDuringRun = false;
    // At each announced file, a fresh lock must fail to be taken, showing that the run holds the
    // folder.
    QObject::connect(&converter, &HostConverter::messageTextChanged,
                     [&] { heldDuringRun = !DataFolderLock(folder.data().path()).tryLock(); });
    alerts.clear();
    run();
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_TRUE(heldDuringRun);
    // The run, holding the lock, removed the stale temporary file.
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(folder.namesOldHost(board));
    // The lock is free again once the run ends.
    EXPECT_TRUE(DataFolderLock(folder.data().path()).tryLock());
}

TEST_F(HostConverterTest, HostsComeFromTheOverridesInTavrelsPreferences)
{
    PlistDict access{
        {QStringLiteral("JunkaiArray"),
         PlistArray{PlistDict{{QStringLiteral("JushinURL"), QStringLiteral("http://old.test/mes/")}}}},
        {QStringLiteral("ForumTopDownloadArray"),
         PlistArray{PlistDict{{QStringLiteral("ForumTopURL"), QStringLiteral("http://oldclub.test/f/")}}}}};
    const QString path = MigrateFolder::write(folder.data().accessPath() + u"/Daily", access);
    // The legacy host keys name the old hosts and the plain keys the new ones, in the
    // ServiceConfiguration of Tavrel's preferences.
    folder.writePreferences({{QStringLiteral("TVLFolderPath"), folder.data().path()},
                             {QStringLiteral("ServiceConfiguration"),
                              PlistDict{{QStringLiteral("BoardHostELegacy"), QStringLiteral("old.test")},
                                        {QStringLiteral("BoardHostE"), QStringLiteral("new.test")},
                                        {QStringLiteral("MemberHostLegacy"), QStringLiteral("oldclub.test")},
                                        {QStringLiteral("MemberHost"), QStringLiteral("club.test")}}}});
    run();
    const PlistDict converted = PropertyList::readDictionaryFile(path).value();
    // Only the host changes; the path "/mes/" stays as it was.
    EXPECT_EQ(converted.value(u"JunkaiArray").toArray().at(0).toDict().string(u"JushinURL"),
              QStringLiteral("http://new.test/mes/"));
    EXPECT_EQ(converted.value(u"ForumTopDownloadArray").toArray().at(0).toDict().string(u"ForumTopURL"),
              QStringLiteral("http://club.test/f/"));
}

} // namespace
} // namespace tavrel::test
