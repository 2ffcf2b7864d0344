#pragma once

// Big board log files for the log cutter's memory tests, written straight in the written form.

#include "store/BoardLogFile.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// The address sanitizer reserves more address space than any limit a test sets allows.
#if defined(__SANITIZE_ADDRESS__)
#define TAVREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVREL_ADDRESS_SANITIZER 1
#endif
#endif

namespace tavrel::test {

inline const QString bigBoardTitle = QStringLiteral("＠ｎｉｆｔｙ：フォーラム：テストフォーラム：雑談会議室");

// Writes a board log file of about `size` bytes in the written form (records of about 2 KB),
// numbered from 1; returns the number of records.
inline int writeBigBoard(const QString& path, qint64 size)
{
    BoardLogFile log;
    log.header() = BoardLogHeader::newFileHeader();
    log.header().setKaigishitsuName(bigBoardTitle);
    log.header().setForumID(QStringLiteral("BRD01"));
    MessageRecord record;
    record.setNumber(QStringLiteral("@NUMBER@"));
    record.setComment(QStringLiteral("0"));
    record.setTitle(QStringLiteral("会議室の報告"));
    record.setName(QStringLiteral("山田 太郎"));
    record.setDate(QStringLiteral("2004-05-01 12:00:00 +0900"));
    record.setContents(QStringLiteral("今日は会議室の皆さんにご報告があります。<br>\n").repeated(30));
    record.setDontRead(QStringLiteral("NO"));
    record.setLock(QStringLiteral("NO"));
    record.setMemo(QString());
    record.setLabel(QString());
    // The record as written: what lies between the start of a body and its end.
    BoardLogFile one;
    one.body().append(record);
    const QByteArray end = BoardLogFile::writtenEnd().toByteArray();
    const QByteArray recordBytes = one.serialize().sliced(one.serializedStart().size()).chopped(end.size());

    const int count = int(size / recordBytes.size());
    log.header().setNumberOfLastMes(QString::number(count));
    log.header().setDateOfLastMes(QStringLiteral("2004-05-01 12:00:00 +0900"));
    const QByteArray start = log.serializedStart();

    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(start);
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        block += QByteArray(recordBytes).replace("@NUMBER@", QByteArray::number(n));
        if (block.size() > (4 << 20) || n == count) {
            EXPECT_EQ(file.write(block), block.size());
            block.clear();
        }
    }
    file.write(end);
    return count;
}

} // namespace tavrel::test
