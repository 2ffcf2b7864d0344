/*
 * Turns a board log file into what the search index stores, and gives the values that tell when
 * stored data is stale. read() tags each record with its file position under a private key. It
 * sorts copies into number order and tree order and uses the tags to write each message's two
 * ranks into the slot of its file position, then copies the texts and builds the shown text.
 * stamp(), fingerprint() and contentHash() give what the index compares: file size and time, the
 * display settings that change shown text, and a digest of everything read() produced.
 */
#include "BoardIndexer.h"

#include "app/browse/MessageOrder.h"
#include "store/BoardLogFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace tavrel {

namespace {

// Marks each record with its place in the file, so the two orders can be read off.
const QString kPlaceKey = QStringLiteral(" tavrel place");

int placeOf(const MessageRecord& record)
{
    return record.otherKeys().value(kPlaceKey).toString().toInt();
}

} // namespace

std::optional<QList<IndexedMessage>> BoardIndexer::read(const QString& path,
                                                        const MessageDisplayOptions& options)
{
    std::optional<BoardLogFile> file = BoardLogFile::read(path);
    if (!file)
        return std::nullopt;
    QList<MessageRecord>& body = file->body();
    // The tag is set on the file-order records before any copy is taken, so each sorted copy still
    // carries every record's file position.
    for (int i = 0; i < body.size(); ++i)
        body[i].setOther(kPlaceKey, PlistValue(QString::number(i)));

    // Sized up front so that messages[place] can be written in any order; here the index is the
    // file position, not a sorted position.
    QList<IndexedMessage> messages(body.size());
    QList<MessageRecord> ordered = body;
    MessageOrder::sortTitleArrayBangouJun(ordered);
    // Example: file holds A, B, C and number order is C, A, B; ordered[0] is C with place 2, so
    // messages[2].bangou = 0, messages[0].bangou = 1, messages[1].bangou = 2.
    for (int i = 0; i < ordered.size(); ++i)
        messages[placeOf(ordered[i])].bangou = i;
    // Tree order is sorted from a fresh copy in file order, not from the number-sorted list.
    ordered = body;
    MessageOrder::sortTitleArrayTreeJun(ordered);
    for (int i = 0; i < ordered.size(); ++i)
        messages[placeOf(ordered[i])].tree = i;

    const BoardLogHeader& header = file->header();
    for (int i = 0; i < body.size(); ++i) {
        const MessageRecord& record = body[i];
        IndexedMessage& message = messages[i];
        message.number = record.number();
        message.title = record.title();
        message.name = record.name();
        message.date = record.date();
        message.memo = record.memo();
        message.shown = MessageDisplayBuilder::shownText(record, &header, options);
    }
    return messages;
}

FileStamp BoardIndexer::stamp(const QString& path)
{
    const QFileInfo info(path);
    // A missing path or a directory gives the default stamp with size -1, which
    // IndexWorker::refreshBoard treats as no file and removes the board.
    if (!info.exists() || !info.isFile())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// Example: action on, colour off, label L gives "action=1;colour=0;label=L"; with action off the
// label is dropped, so changing only the label then leaves the index current.
QString BoardIndexer::fingerprint(const MessageDisplayOptions& options)
{
    // The label matters only when the action block is removed.
    return QStringLiteral("action=%1;colour=%2;label=")
               .arg(options.konoUserHenoActionJokyo ? 1 : 0)
               .arg(options.useBoardOriginalColor ? 1 : 0) +
           (options.konoUserHenoActionJokyo ? options.actionToThisUser : QString());
}

quint64 BoardIndexer::contentHash(const QList<IndexedMessage>& messages)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&hash](const QString& text) {
        const qint64 size = text.size();
        // Each text is preceded by its length so field boundaries enter the hash: "ab","c" and
        // "a","bc" give different digests.
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        // The UTF-16 code units are hashed as raw bytes, two per unit.
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    };
    for (const IndexedMessage& m : messages) {
        add(QString::number(m.bangou) + u' ' + QString::number(m.tree));
        for (const QString* text : {&m.number, &m.title, &m.name, &m.date, &m.memo, &m.shown})
            add(*text);
    }
    const QByteArray digest = hash.result();
    // The first eight digest bytes, most significant first, form the value; bytes 01 02 03 04 05
    // 06 07 08 give 0x0102030405060708.
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(digest[i]);
    return value;
}

} // namespace tavrel
