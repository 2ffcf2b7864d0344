/*
 * Keeps the bytes of a log's existing records and writes them back untouched next to newly added
 * ones. Records are parsed only when asked for: one at a time through keptRecord, or from an index
 * to the end through takeKeptRecordsFrom. In both cases the slice of kept bytes is wrapped in the
 * written start and end of an empty file and parsed as a file of its own. around() supplies the
 * written form before and after the kept bytes, and serialize and write put those three pieces
 * together.
 */
#include "store/AppendableBoardLog.h"

#include "store/BoardLogReader.h"
#include "store/MappedFile.h"
#include "store/PropertyList.h"

namespace tavrel {

std::optional<AppendableBoardLog> AppendableBoardLog::read(const QString& path, QString* error,
                                                           bool* outOfMemory)
{
    return BoardLogReader::readAppendableFile(path, error, outOfMemory);
}

void AppendableBoardLog::dropKeptRecords()
{
    m_keptSource.reset();
    m_keptFrom = 0;
    m_keptSize = 0;
    m_kept.clear();
}

bool AppendableBoardLog::takeKeptRecordsFrom(qsizetype index, QString* error)
{
    // An index past the last kept record leaves nothing to take, which counts as success.
    if (index >= m_kept.size())
        return true;
    const qsizetype offset = m_kept[index].offset;
    std::optional<BoardLogFile> tail = parseKept(offset, m_keptSize, error);
    // The parsed count must equal the number of records moved; otherwise nothing has been changed
    // yet.
    if (!tail || tail->body().size() != m_kept.size() - index)
        return false;
    tail->body().append(std::move(m_file.body()));
    // With 5 kept records and index 3, records 3 and 4 go to the front of the body, and the kept
    // bytes end where record 3 began.
    m_file.body() = std::move(tail->body());
    m_kept.resize(index);
    m_keptSize = offset;
    if (m_kept.isEmpty())
        dropKeptRecords();
    return true;
}

// Expects an index below keptRecordList().size(); a record runs up to the next one's offset, and
// the last one up to m_keptSize.
std::optional<MessageRecord> AppendableBoardLog::keptRecord(qsizetype index) const
{
    const qsizetype end = index + 1 < m_kept.size() ? m_kept[index + 1].offset : m_keptSize;
    std::optional<BoardLogFile> one = parseKept(m_kept[index].offset, end, nullptr);
    if (!one || one->body().size() != 1)
        return std::nullopt;
    return std::move(one->body().first());
}

std::optional<BoardLogFile> AppendableBoardLog::parseKept(qsizetype from, qsizetype to, QString* error) const
{
    // The records, read as the body of a file of their own.
    const QByteArray document =
        BoardLogFile().serializedStart() + keptRecords().sliced(from, to - from) + BoardLogFile::writtenEnd();
    // The offsets count from the start of keptRecords(), not from the start of the file.
    return BoardLogFile::parse(document, error);
}

QByteArrayView AppendableBoardLog::keptRecords() const
{
    // Gives an empty view when no file bytes are kept.
    if (!m_keptSource)
        return {};
    return m_keptSource->bytes().sliced(m_keptFrom, m_keptSize);
}

std::pair<QByteArray, QByteArray> AppendableBoardLog::around() const
{
    if (m_kept.isEmpty())
        return {m_file.serialize(), QByteArray()};
    // Kept records exist only in a file holding nothing but header and body, so the new
    // records and the end follow the start of the body as the writer gives them.
    QByteArray start = m_file.serializedStart();
    // With no new records, only the written end follows the kept bytes.
    if (m_file.body().isEmpty())
        return {std::move(start), BoardLogFile::writtenEnd().toByteArray()};
    // Depends on serialize() starting with exactly serializedStart(), so what remains is the new
    // records and the end.
    return {std::move(start), m_file.serialize().sliced(start.size())};
}

QByteArray AppendableBoardLog::serialize() const
{
    const auto [start, rest] = around();
    return start + keptRecords() + rest;
}

bool AppendableBoardLog::write(const QString& path, QString* error) const
{
    const auto [start, rest] = around();
    // The three pieces are written one after another, so the kept bytes are not copied into one
    // buffer first.
    return PropertyList::writePieces(path, {start, keptRecords(), rest}, error);
}

} // namespace tavrel
