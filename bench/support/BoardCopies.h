#pragma once

// Helpers of the benchmarks that rewrite a folder of board log files: each run starts from
// pristine copies, and reports the size of what it went through.

#include <QFile>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace tavrel::bench {

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Puts the pristine copies of `names` back into `folder`.
inline void restoreBoards(const QString& pristine, const QStringList& names, const QString& folder)
{
    for (const QString& name : names) {
        const QString target = folder + u'/' + name;
        QFile::remove(target);
        if (!QFile::copy(pristine + u'/' + name, target))
            qFatal("cannot restore a board");
    }
}

inline void setBoardCounters(benchmark::State& state, const QStringList& names, qint64 bytes,
                             int messagesPerBoard)
{
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = double(names.size());
    state.counters["messages"] = double(names.size()) * messagesPerBoard;
    state.counters["MB"] = double(bytes) / 1e6;
}

} // namespace tavrel::bench
