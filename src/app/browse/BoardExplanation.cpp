/*
 * Takes a board's explanation text from a downloaded page and keeps it as the first record of the
 * board log file. find decodes the page and cuts out the text between the configured markers,
 * decide compares it with the body's first record, and apply inserts or replaces that record.
 * storeFromPage chains them. It checks the first record with the lighter appendable read and reads
 * and rewrites the whole log only when a change is due.
 */
#include "app/browse/BoardExplanation.h"

#include "store/AppendableBoardLog.h"
#include "store/BoardLogFile.h"
#include "store/ServiceConfiguration.h"
#include "text/CharsetDetection.h"
#include "text/TextEncoding.h"
#include "text/TextScanner.h"
#include "uitexts/UiTexts.h"

#include <QFile>

namespace tavrel {

std::optional<QString> BoardExplanation::find(QByteArrayView page, const ServiceConfiguration& configuration)
{
    // The charset the log cutter read the page with: an ISO-2022-JP board's explanation would
    // otherwise be stored with its escape sequences as text.
    const Charset charset = detectCharsetForLogCutter(encoding::decodeIso2022JpLenient(page));
    // A page that does not decode in the detected charset gives nothing rather than a partial
    // text.
    const std::optional<QString> text = encoding::decode(page, charset);
    if (!text)
        return std::nullopt;
    const QString start = configuration.toolMeiToSetsumeiBunStart();
    const QString end = configuration.toolMeiToSetsumeiBunEnd();
    TextScanner scanner(*text);
    // The scanner must reach the start marker and then step over it, so the explanation begins
    // right after the marker.
    if (!scanner.scanUpTo(start) || !scanner.scan(start))
        return std::nullopt;
    const std::optional<QStringView> explanation = scanner.scanUpTo(end);
    // The end marker must follow; a text with no end marker gives nothing.
    if (!explanation || !scanner.scan(end))
        return std::nullopt;
    return explanation->toString();
}

BoardExplanation::Change BoardExplanation::decide(const QList<MessageRecord>& body,
                                                  const QString& explanation)
{
    // An empty body, or one whose first record is an ordinary message, gets the explanation put in
    // front.
    if (body.isEmpty() || !body.first().isExplanation())
        return Change::Inserted;
    // Only the contents are compared, so the same text is left alone even if the record's title or
    // date differ.
    return body.first().contents() == explanation ? Change::None : Change::Replaced;
}

BoardExplanation::Change BoardExplanation::apply(QList<MessageRecord>& body, const QString& explanation,
                                                 const QString& title, const QDateTime& storedAt)
{
    const Change change = decide(body, explanation);
    if (change == Change::None)
        return change;
    MessageRecord record = MessageRecord::explanationRecord(explanation, title, storedAt);
    if (change == Change::Inserted)
        body.prepend(std::move(record));
    else
        body.first() = std::move(record);
    return change;
}

BoardExplanation::Change BoardExplanation::storeFromPage(const QString& pagePath, const QString& boardLogPath,
                                                         const ServiceConfiguration& configuration,
                                                         const QDateTime& storedAt, QString* error)
{
    QFile pageFile(pagePath);
    // A page that cannot be opened changes nothing and sets no error.
    if (!pageFile.open(QIODevice::ReadOnly))
        return Change::None;
    const std::optional<QString> explanation = find(pageFile.readAll(), configuration);
    if (!explanation)
        return Change::None;
    // Deciding needs the first record only; a big board is read whole only to change it.
    const std::optional<AppendableBoardLog> stored = AppendableBoardLog::read(boardLogPath);
    if (!stored || !stored->file().hasBody())
        return Change::None;
    QList<MessageRecord> first;
    // When the appendable read keeps its records apart, record 0 comes from there and a failed
    // fetch ends with no change; otherwise the first body record is used, and an empty body leaves
    // `first` empty, which decide treats as Inserted.
    if (!stored->keptRecordList().isEmpty()) {
        std::optional<MessageRecord> record = stored->keptRecord(0);
        if (!record)
            return Change::None;
        first.append(std::move(*record));
    } else if (!stored->file().body().isEmpty()) {
        first.append(stored->file().body().first());
    }
    if (decide(first, *explanation) == Change::None)
        return Change::None;

    // The full read decides again inside apply, so the write rests on what the file holds at that
    // moment.
    std::optional<BoardLogFile> log = BoardLogFile::read(boardLogPath);
    if (!log || !log->hasBody())
        return Change::None;
    const Change change = apply(log->body(), *explanation, uiText(u"ToolMeiToSetsumeiBun"), storedAt);
    // A failed write reports None, as if nothing had changed; only `error` tells the reason.
    if (change != Change::None && !log->write(boardLogPath, error))
        return Change::None;
    return change;
}

} // namespace tavrel
