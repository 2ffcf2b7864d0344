// The host converter over a data folder of 500 board log files (100 000 messages, about
// 200 MB in all, every comment link and post link naming the old board host), next to the
// floor: reading every file's bytes and writing them back atomically once.
//
// The files are generated once per run in a temporary folder, and put back from a pristine
// copy (outside the timing) before every timed pass, so each pass rewrites every link.

#include "migrate/HostConverter.h"
#include "platform/AlertPanel.h"
#include "store/BoardLogFile.h"
#include "store/DateText.h"
#include "store/PropertyList.h"
#include "store/ServiceConfiguration.h"
#include "support/BoardCopies.h"
#include "support/MessageTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace tavrel;

using tavrel::bench::readBytes;

namespace {

constexpr int kBoards = 500;
constexpr int kMessagesPerBoard = 200;

BoardLogFile makeBoard(int index, const QStringList& pool)
{
    const ServiceConfiguration configuration;
    const QString id = QStringLiteral("board%1").arg(index, 3, 10, QLatin1Char('0'));
    const QString base = u"http://" + configuration.boardHostELegacy() + u"/mes/cf_wrent/" + id;
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    file.header().setForumID(id);
    file.header().setKaigishitsuName(QStringLiteral("ニフティ：会議室：フォーラム：") + id);
    file.header().setPostURL(base + QStringLiteral("/post"));
    file.header().setNumberOfLastMes(QString::number(kMessagesPerBoard));
    const QDateTime start(QDate(2004, 1, 1), QTime(0, 0), japanTime());
    for (int n = 1; n <= kMessagesPerBoard; ++n) {
        MessageRecord record = bench::sampleMessage(n, n > 3 ? n - 3 : 0, start.addSecs(qint64(n) * 600),
                                                    pool.at((index * kMessagesPerBoard + n) % pool.size()));
        record.setCommentURL(base + QStringLiteral("/wr_cmt=") + QString::number(n));
        record.setDontRead(n % 3 ? QStringLiteral("NO") : QStringLiteral("YES"));
        file.body().append(std::move(record));
    }
    return file;
}

class SilentAlerts : public AlertPanel
{
public:
    AlertAnswer runAlert(const AlertRequest& request) override
    {
        qWarning("%s", qPrintable(request.message));
        ++alerts;
        return AlertAnswer::Default;
    }
    void beep() override {}

    int alerts = 0;
};

struct Folder
{
    QTemporaryDir root;
    QString dataFolder;
    QString pristine;
    QString preferences;
    QStringList names;
    qint64 bytes = 0;
};

Folder& folder()
{
    static Folder f;
    if (!f.names.isEmpty())
        return f;
    f.dataFolder = f.root.filePath(QStringLiteral("TavrelFolder"));
    f.pristine = f.root.filePath(QStringLiteral("pristine"));
    f.preferences = f.root.filePath(QStringLiteral("org.tavrel.Tavrel.plist"));
    for (const QString& sub : {QStringLiteral("Tmp"), QStringLiteral("Post"), QStringLiteral("Access"),
                               QStringLiteral("Warehouse")})
        QDir().mkpath(f.dataFolder + u'/' + sub);
    QDir().mkpath(f.pristine);
    std::mt19937 random(19);
    QStringList pool;
    // About 1.2 KB of UTF-8 markup each (a record of about 2 KB with its other fields).
    for (int i = 0; i < 97; ++i)
        pool.append(bench::phraseText(random, bench::messageHead(QStringLiteral("本文")), 1200));
    for (int i = 0; i < kBoards; ++i) {
        const BoardLogFile board = makeBoard(i, pool);
        const QString name = board.header().forumID();
        if (!board.write(f.pristine + u'/' + name))
            qFatal("cannot write the benchmark boards");
        f.names.append(name);
        f.bytes += QFile(f.pristine + u'/' + name).size();
    }
    PlistDict preferences;
    preferences.insert(QStringLiteral("TVLFolderPath"), f.dataFolder);
    if (!PropertyList::writeFile(f.preferences, preferences))
        qFatal("cannot write the benchmark preferences");
    return f;
}

// Puts the pristine boards back into Warehouse.
void restoreBoards(const Folder& f)
{
    bench::restoreBoards(f.pristine, f.names, f.dataFolder + u"/Warehouse");
}

void setBytes(benchmark::State& state, const Folder& f)
{
    bench::setBoardCounters(state, f.names, f.bytes, kMessagesPerBoard);
}

// The floor: every file's bytes read, then written back atomically (written, synced,
// renamed), one file after the other.
void BM_FloorReadAndWriteOnce(benchmark::State& state)
{
    Folder& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        restoreBoards(f);
        state.ResumeTiming();
        for (const QString& name : f.names) {
            const QString path = f.dataFolder + u"/Warehouse/" + name;
            const QByteArray bytes = readBytes(path);
            if (!PropertyList::writeBytes(path, bytes))
                state.SkipWithError("cannot write");
        }
    }
    setBytes(state, f);
}

// The whole run as the window starts it: preferences, listing, one file per timer firing.
void BM_ConvertDataFolder(benchmark::State& state)
{
    Folder& f = folder();
    SilentAlerts alerts;
    HostConverter converter(alerts, f.preferences);
    bool finished = false;
    QObject::connect(&converter, &HostConverter::runFinished, [&finished] { finished = true; });
    for (auto _ : state) {
        state.PauseTiming();
        restoreBoards(f);
        finished = false;
        state.ResumeTiming();
        converter.startConvert();
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (converter.warehouseCounter() != kBoards || alerts.alerts != 0)
            state.SkipWithError("the run did not convert every board");
    }
    setBytes(state, f);
    // The last pass did rewrite the links.
    const QByteArray sample = readBytes(f.dataFolder + u"/Warehouse/" + f.names.last());
    if (sample.contains(QByteArray(ServiceConfiguration().boardHostELegacy().toUtf8() + "/mes/")))
        state.SkipWithError("a board kept the old host");
}

} // namespace

BENCHMARK(BM_FloorReadAndWriteOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ConvertDataFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
