// Reading and writing board log files of 1K, 10K and 50K messages of Japanese markup
// (about 2 KB each), next to the floor: reading the same bytes and writing them atomically.

#include "store/AtomicFile.h"
#include "store/BoardLogFile.h"
#include "store/DateText.h"
#include "store/PropertyList.h"
#include "support/MessageTexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <map>
#include <random>

using namespace tavrel;

namespace {

// Builds a board of count messages in number order, seeded with count so each size gives the same
// text on every run. Each message after the third comments on the one three before it, e.g.
// message 10 on message 7.
BoardLogFile makeFile(int count)
{
    std::mt19937 random(count);
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    file.header().setKaigishitsuName(QStringLiteral("ニフティ：会議室：フォーラム：雑談"));
    file.header().setNumberOfLastMes(QString::number(count));
    // Messages are dated ten minutes apart from this start, in Japan time.
    const QDateTime start(QDate(2004, 1, 1), QTime(0, 0), japanTime());
    for (int n = 1; n <= count; ++n) {
        // About 2 KB of UTF-8 markup.
        const QString head = bench::messageHead(QString::number(n)) +
                             QStringLiteral("<a href=\"http://example.com/m/") + QString::number(n) +
                             QStringLiteral("\">リンク</a><br>\r\n");
        MessageRecord record = bench::sampleMessage(n, n > 3 ? n - 3 : 0, start.addSecs(qint64(n) * 600),
                                                    bench::phraseText(random, head, 2000));
        record.setCommentURL(QStringLiteral("http://example.com/nbbin/nb_wrent/comment?no=") +
                             QString::number(n));
        // Every third message (3, 6, 9, …) is stored with "YES" and the rest with "NO".
        record.setDontRead(n % 3 ? QStringLiteral("NO") : QStringLiteral("YES"));
        file.body().append(std::move(record));
    }
    return file;
}

// One generated board per size. path is the file the readers open. outPath is the target every
// write overwrites, so the file at path never changes. bytes is its size on disk, used for
// throughput.
struct Fixture
{
    QString path;
    QString outPath;
    BoardLogFile file;
    qint64 bytes = 0;
};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

Fixture& fixture(int count)
{
    // Fixtures are kept per message count and built on first use, which falls before each
    // benchmark's timed loop. std::map never moves its elements, so a reference returned for one
    // size stays valid when later sizes are added.
    static std::map<int, Fixture> fixtures;
    auto it = fixtures.find(count);
    if (it != fixtures.end())
        return it->second;
    Fixture& f = fixtures[count];
    f.path = folder().filePath(QStringLiteral("board%1").arg(count));
    f.outPath = folder().filePath(QStringLiteral("out%1").arg(count));
    f.file = makeFile(count);
    if (!f.file.write(f.path))
        qFatal("cannot write the benchmark file");
    f.bytes = QFile(f.path).size();
    return f;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read");
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // AtomicFile's write is the floor for every write here; a failure aborts the whole run.
    if (!AtomicFile::write(path, bytes))
        qFatal("cannot write");
}

void setBytes(benchmark::State& state, const Fixture& f)
{
    // Throughput is iterations times the file's size on disk; the MB counter shows that size.
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["MB"] = double(f.bytes) / 1e6;
}

// Heap bytes in use, to weigh what a model holds.
double heapMegabytes()
{
    // mallinfo2 is glibc's: uordblks counts bytes allocated from the heap and hblkhd bytes in
    // separately mapped blocks, so the sum also covers large allocations.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1e6;
}

// The floor: the bytes read, then written atomically (written, synced, renamed).
void BM_FloorReadAndWrite(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes = readBytes(f.path);
        writeBytes(f.outPath, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    setBytes(state, f);
}

void BM_FloorRead(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    for (auto _ : state) {
        QByteArray bytes = readBytes(f.path);
        benchmark::DoNotOptimize(bytes.data());
    }
    setBytes(state, f);
}

void BM_FloorWrite(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    // The bytes are read once before the loop, so only the atomic write is timed.
    const QByteArray bytes = readBytes(f.path);
    for (auto _ : state)
        writeBytes(f.outPath, bytes);
    setBytes(state, f);
}

void BM_ReadIntoModel(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    double held = 0;
    for (auto _ : state) {
        // The heap is measured while the read model is still alive, since it is destroyed only at
        // the end of the iteration, so the difference is what it holds. Only the last iteration's
        // figure is reported.
        const double before = heapMegabytes();
        std::optional<BoardLogFile> file = BoardLogFile::read(f.path);
        if (!file || file->body().size() != state.range(0))
            state.SkipWithError("read failed");
        held = heapMegabytes() - before;
        benchmark::DoNotOptimize(file);
    }
    setBytes(state, f);
    state.counters["heldMB"] = held;
}

// The same file read into generic values (a dictionary per record), and further into
// QVariantMaps, for comparison with the record model.
void BM_ReadIntoDictionaries(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    double held = 0;
    for (auto _ : state) {
        const double before = heapMegabytes();
        std::optional<PlistValue> value = PropertyList::readFile(f.path);
        if (!value)
            state.SkipWithError("read failed");
        held = heapMegabytes() - before;
        benchmark::DoNotOptimize(value);
    }
    setBytes(state, f);
    state.counters["heldMB"] = held;
}

void BM_ReadIntoVariantMaps(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    double held = 0;
    for (auto _ : state) {
        const double before = heapMegabytes();
        QVariant variant;
        {
            std::optional<PlistValue> value = PropertyList::readFile(f.path);
            if (!value)
                state.SkipWithError("read failed");
            variant = value->toVariant();
        }
        held = heapMegabytes() - before;
        benchmark::DoNotOptimize(variant);
    }
    setBytes(state, f);
    state.counters["heldMB"] = held;
}

void BM_WriteFromModel(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    for (auto _ : state) {
        // Writes the same model to outPath each time, leaving the file at path for the readers.
        if (!f.file.write(f.outPath))
            state.SkipWithError("write failed");
    }
    setBytes(state, f);
}

void BM_ReadHeaderOnly(benchmark::State& state)
{
    Fixture& f = fixture(int(state.range(0)));
    for (auto _ : state) {
        // No bytes processed are reported here, only the time per header read at each size.
        std::optional<BoardLogHeader> header = BoardLogFile::readHeader(f.path);
        if (!header)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(header);
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    // Sizes of 1000, 10 000 and 50 000 messages, timed in milliseconds of wall-clock time, so
    // waiting on the disk counts.
    b->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_FloorReadAndWrite)->Apply(sizes);
BENCHMARK(BM_FloorRead)->Apply(sizes);
BENCHMARK(BM_FloorWrite)->Apply(sizes);
BENCHMARK(BM_ReadIntoModel)->Apply(sizes);
BENCHMARK(BM_WriteFromModel)->Apply(sizes);
// The two generic readings run at 10 000 messages only.
BENCHMARK(BM_ReadIntoDictionaries)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadIntoVariantMaps)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadHeaderOnly)->Apply(sizes);

// The benchmark library's macro supplies main, which parses the benchmark flags and runs every
// registered benchmark.
BENCHMARK_MAIN();
