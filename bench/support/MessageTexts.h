#pragma once

// The sample messages of the board log benchmarks: Japanese markup of a chosen size made of
// stock phrases, and message records that carry it.

#include "store/MessageRecord.h"

#include <QDateTime>
#include <QString>

#include <random>

namespace tavrel::bench {

// The usual first line of a message: `label` in colour, then a bold title.
QString messageHead(const QString& label);

// `head`, then lines of eight phrases picked by `random` until the text is about `bytes` bytes
// of UTF-8: the head's characters and three bytes for each phrase character are counted.
QString phraseText(std::mt19937& random, const QString& head, qsizetype bytes);

// Message `number`, a comment on `comment` (0 for none), written at `date`: read, unlocked,
// without memo or label, under the usual title and name.
MessageRecord sampleMessage(int number, int comment, const QDateTime& date, QString contents);

} // namespace tavrel::bench
