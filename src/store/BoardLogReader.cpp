/*
 * Reads board log files: a plist whose root dictionary holds a "Header" dictionary, a "Body" array
 * of message-record dictionaries, and other keys that are kept as generic plist values.
 * fromDocument turns a whole parsed PlistDocument into a BoardLogFile, and read and readFile feed
 * it. readAppendableFile first tries keepRecords on a memory-mapped copy of the file. That path
 * needs the bytes around the records to match exactly what the writer produces for the parsed
 * header, and it keeps only each record's position and a few fields. Anything else falls back to
 * the whole reading. headerEnd and readHeaderPrefix find and parse the header alone, and
 * endsComplete checks the closing tags.
 */
#include "store/BoardLogReader.h"

#include "store/MappedFile.h"
#include "store/PlistValueReader.h"
#include "text/TextEncoding.h"

#include <cstring>
#include <new>

namespace tavrel {

namespace {

using Element = PlistDocument::Element;

// Always returns false, so a lambda can record a message and stop the iteration in one `return
// fail(...)`.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool isSpace(char c)
{
    // The four XML white-space characters; no other byte counts as space here.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

} // namespace

template<typename Fields>
bool BoardLogReader::readFields(const PlistDocument& document, pugi::xml_node dict, int depth, Fields& fields,
                                QString* error)
{
    // The index after the last matched field, passed to keyIndex as a hint.
    int hint = 0;
    return document.forEachEntry(
        dict,
        [&](QByteArrayView key, pugi::xml_node value) {
            // A negative index means the key names no field. A known key whose value is not a
            // <string> falls through to the generic reading and is stored as another entry.
            const int index = Fields::keyIndex(key, hint);
            if (index >= 0 && PlistDocument::elementOf(value) == Element::String) {
                std::optional<QString> text = PlistDocument::text(value);
                if (!text)
                    return fail(error, document.failure(value, QStringLiteral("a bare \"&\", a bad reference "
                                                                              "or an element in <string>")));
                fields.setValue(typename Fields::Key(index), std::move(*text));
                // The next key is looked up with the following field index as its hint.
                hint = index + 1;
                return true;
            }
            // The value is read generically one level deeper than its dictionary, so nesting
            // limits count from the root.
            PlistValueReader reader(document);
            std::optional<PlistValue> item = reader.read(value, depth + 1);
            if (!item)
                return fail(error, reader.error());
            fields.setOther(encoding::decodeUtf8(key), std::move(*item));
            return true;
        },
        error);
}

std::optional<BoardLogFile> BoardLogReader::read(QByteArray bytes, QString* error)
{
    PlistDocument document;
    if (!document.load(std::move(bytes), error))
        return std::nullopt;
    return fromDocument(document, error);
}

std::optional<BoardLogFile> BoardLogReader::readFile(const QString& path, QString* error)
{
    try {
        PlistDocument document;
        if (!document.loadFile(path, error))
            return std::nullopt;
        QString message;
        // The message goes to a local first, so that the path can be put in front of it.
        std::optional<BoardLogFile> file = fromDocument(document, &message);
        if (!file)
            fail(error, path + u": " + message);
        return file;
    } catch (const std::bad_alloc&) {
        fail(error, path + QStringLiteral(": not enough memory to read the file"));
        return std::nullopt;
    }
}

std::optional<AppendableBoardLog> BoardLogReader::readAppendableFile(const QString& path, QString* error,
                                                                     bool* outOfMemory)
{
    // Reset first, so that any other failure leaves it false.
    if (outOfMemory)
        *outOfMemory = false;
    try {
        // The records are kept straight from the file's pages and checked a piece at a time,
        // so that the file is never copied whole.
        if (std::shared_ptr<const MappedFile> source = MappedFile::open(path)) {
            QString fault;
            if (std::optional<AppendableBoardLog> kept = keepRecords(source, &fault))
                return kept;
            // An empty fault means keepRecords only declined the layout, so the whole reading
            // decides.
            if (!fault.isEmpty()) {
                fail(error, path + u": " + fault);
                return std::nullopt;
            }
        }
        // Any other layout is read whole, which also words any fault.
        PlistDocument document;
        if (!document.loadFile(path, error))
            return std::nullopt;
        QString message;
        std::optional<BoardLogFile> file = fromDocument(document, &message);
        if (!file) {
            fail(error, path + u": " + message);
            return std::nullopt;
        }
        return AppendableBoardLog(std::move(*file));
    } catch (const std::bad_alloc&) {
        if (outOfMemory)
            *outOfMemory = true;
        fail(error, path + QStringLiteral(": not enough memory to read the file"));
        return std::nullopt;
    }
}

std::optional<AppendableBoardLog> BoardLogReader::keepRecords(const std::shared_ptr<const MappedFile>& source,
                                                              QString* fault)
{
    // Anything unusual leaves the file to the whole reading (which also words any fault); only
    // a byte that no reading can accept is a fault here.
    const QByteArrayView bytes = source->bytes();
    bool needMore = false;
    // needMore is not used: the mapping already holds the whole file.
    const qsizetype headerLength = headerEnd(bytes, &needMore);
    if (headerLength < 0)
        return std::nullopt;
    // Passing no error means a header that does not parse just leaves the file to the whole
    // reading.
    std::optional<BoardLogHeader> header = readHeaderPrefix(bytes.first(headerLength), nullptr);
    if (!header)
        return std::nullopt;
    AppendableBoardLog log;
    log.m_file.m_header = std::move(*header);

    // The bytes around the records must be what the writer gives for this header.
    const QByteArray start = log.m_file.serializedStart();
    const QByteArrayView end = BoardLogFile::writtenEnd();
    // The records must be non-empty, and the file's start and end must equal the writer's output
    // byte for byte. Even different white space before the records sends the file to the whole
    // reading.
    if (bytes.size() <= start.size() + end.size() || !bytes.startsWith(start) || !bytes.endsWith(end))
        return std::nullopt;
    const QByteArrayView records = bytes.sliced(start.size(), bytes.size() - start.size() - end.size());

    // The records, read in pieces of whole records: every record a dictionary of texts that
    // read well; only what sorting and merging need is taken.
    constexpr qsizetype pieceSize = 1 << 20;
    QList<AppendableBoardLog::KeptRecord>& kept = log.m_kept;
    PlistDocument document;
    QString ignored;
    for (qsizetype from = 0; from < records.size();) {
        qsizetype to = records.size();
        // Example: with pieces of 1,048,576 bytes, from at 0 and the next "\n\t\t<dict>" at
        // 1,048,700, to becomes 1,048,701. The piece then ends with the newline and the next piece
        // starts at the two tabs. With no such marker, the rest is one piece.
        if (records.size() - from > pieceSize) {
            const qsizetype next = records.indexOf("\n\t\t<dict>", from + pieceSize);
            if (next >= 0)
                to = next + 1;
        }
        qsizetype badByte = -1;
        // Only the current piece is copied, never the whole file.
        if (!document.loadFragment(records.sliced(from, to - from).toByteArray(), &ignored, &badByte)) {
            if (badByte >= 0) {
                // badByte counts from the piece's start; adding the piece and prefix offsets gives
                // the position in the whole file.
                const qsizetype at = start.size() + from + badByte;
                *fault = bytes.at(at) == 0 ? QStringLiteral("NUL byte at byte %1").arg(at)
                                           : QStringLiteral("the file is not valid UTF-8 at byte %1").arg(at);
            }
            return std::nullopt;
        }
        // Characters no file of ours may hold leave the file to the whole reading, whose
        // writing then replaces them with U+FFFD.
        if (document.forbiddenOffset() >= 0)
            return std::nullopt;
        for (pugi::xml_node child = document.rootValue().first_child(); child; child = child.next_sibling()) {
            // Between records only white space: a document type or declaration there (which
            // only a piece shows) or a section is for the whole reading to judge.
            if (child.type() != pugi::node_element) {
                if (child.type() == pugi::node_pcdata && PlistDocument::isBlank(child))
                    continue;
                return std::nullopt;
            }
            if (PlistDocument::elementOf(child) != Element::Dict)
                return std::nullopt;
            AppendableBoardLog::KeptRecord record;
            // A record starts with its indentation, two tabs in the written form.
            record.offset = from + document.offsetOf(child) - 2;
            if (record.offset < 0 || !records.sliced(record.offset).startsWith("\t\t<dict"))
                return std::nullopt;
            const bool readable = document.forEachEntry(
                child,
                [&record](QByteArrayView key, pugi::xml_node value) {
                    // Every value must be a <string>; any other element declines the fast path.
                    if (PlistDocument::elementOf(value) != Element::String)
                        return false;
                    QString* into = key == "Number" ? &record.number : key == "Date" ? &record.date : nullptr;
                    // Other keys are only checked for readable text, not kept.
                    if (!into && key != "DontRead")
                        return PlistDocument::hasText(value);
                    std::optional<QString> text = PlistDocument::text(value);
                    if (!text)
                        return false;
                    if (into)
                        *into = std::move(*text);
                    else
                        record.unread = *text == u"YES";
                    return true;
                },
                &ignored);
            if (!readable)
                return std::nullopt;
            kept.append(std::move(record));
        }
        from = to;
    }
    // A body with no records is left to the whole reading.
    if (kept.isEmpty())
        return std::nullopt;
    // These locate the record bytes inside the mapping; holding `source` keeps the mapped pages
    // alive for as long as the log refers to them.
    log.m_keptFrom = start.size();
    log.m_keptSize = records.size();
    log.m_keptSource = source;
    return log;
}

std::optional<BoardLogFile> BoardLogReader::fromDocument(const PlistDocument& document, QString* error)
{
    QString message;
    const pugi::xml_node root = document.rootValue();
    if (PlistDocument::elementOf(root) != Element::Dict) {
        fail(error, QStringLiteral("the root is not a dictionary"));
        return std::nullopt;
    }

    BoardLogFile file;
    // m_hasBody stays false when no "Body" key appears, so a missing body differs from an empty
    // one.
    file.m_hasBody = false;
    const bool ok = document.forEachEntry(
        root,
        [&](QByteArrayView key, pugi::xml_node value) {
            if (key == "Header") {
                if (PlistDocument::elementOf(value) != Element::Dict)
                    return fail(&message,
                                document.failure(value, QStringLiteral("\"Header\" is not a dictionary")));
                // A repeated "Header" key replaces the earlier one; a repeated "Body" likewise
                // clears the earlier records.
                file.m_header = BoardLogHeader();
                return readFields(document, value, 1, file.m_header, &message);
            }
            if (key == "Body") {
                if (PlistDocument::elementOf(value) != Element::Array)
                    return fail(&message,
                                document.failure(value, QStringLiteral("\"Body\" is not an array")));
                if (PlistDocument::holdsText(value))
                    return fail(&message, document.failure(value, QStringLiteral("text in <array>")));
                file.m_hasBody = true;
                file.m_body.clear();
                // Element children are counted first so that the body is reserved once.
                qsizetype count = 0;
                for (pugi::xml_node child = value.first_child(); child; child = child.next_sibling())
                    count += child.type() == pugi::node_element;
                file.m_body.reserve(count);
                for (pugi::xml_node child = value.first_child(); child; child = child.next_sibling()) {
                    // Blank text between records is skipped; any other text, such as a comment or
                    // non-blank characters, fails the read.
                    if (child.type() != pugi::node_element) {
                        if (PlistDocument::isBlank(child))
                            continue;
                        return fail(&message, document.failure(child, QStringLiteral("text in <array>")));
                    }
                    if (PlistDocument::elementOf(child) != Element::Dict)
                        return fail(
                            &message,
                            document.failure(child, QStringLiteral("a message record is not a dictionary")));
                    // The record is added first and filled in place; if filling fails, the whole
                    // read fails anyway.
                    file.m_body.emplaceBack();
                    if (!readFields(document, child, 2, file.m_body.last(), &message))
                        return false;
                }
                return true;
            }
            PlistValueReader reader(document);
            std::optional<PlistValue> item = reader.read(value, 1);
            if (!item)
                return fail(&message, reader.error());
            file.m_otherRootKeys.insert(encoding::decodeUtf8(key), std::move(*item));
            return true;
        },
        &message);
    if (!ok) {
        fail(error, message);
        return std::nullopt;
    }
    return file;
}

// Returns the length of the bytes through the header dictionary's closing tag, or -1. needMore is
// set only when a longer prefix might still decide.
qsizetype BoardLogReader::headerEnd(QByteArrayView start, bool* needMore)
{
    *needMore = false;
    // The opening of the root dictionary and of the header: <plist ...> <dict> <key>Header</key>
    const qsizetype plist = start.indexOf("<plist");
    if (plist < 0) {
        // The XML header and DOCTYPE are short; a long start without <plist is not ours.
        *needMore = start.size() < 4096;
        return -1;
    }
    const qsizetype plistEnd = start.indexOf('>', plist);
    // A comment before "<plist" could hide a "<plist" inside it, so such a start is refused.
    if (plistEnd < 0 || start.first(plist).contains("<!--")) {
        *needMore = plistEnd < 0;
        return -1;
    }
    qsizetype at = plistEnd + 1;
    // Both tags must appear exactly as written, with only white space around them; "<dict >" is
    // refused.
    for (const QByteArrayView expected : {QByteArrayView("<dict>"), QByteArrayView("<key>Header</key>")}) {
        at = skipSpace(start, at);
        if (start.size() - at < expected.size()) {
            *needMore = true;
            return -1;
        }
        if (start.sliced(at, expected.size()) != expected)
            return -1;
        at += expected.size();
    }
    at = skipSpace(start, at);
    // The header's own dictionary, to its matching end; nothing in between may be a comment or
    // a CDATA section (where "<dict>" would not be a tag).
    int depth = 0;
    while (true) {
        at = start.indexOf('<', at);
        // At least 8 bytes must remain after '<', so that each comparison below sees a whole tag.
        if (at < 0 || start.size() - at < 8) {
            *needMore = true;
            return -1;
        }
        const QByteArrayView tag = start.sliced(at);
        // "<!" covers comments, CDATA sections and declarations, where "<dict>" would not be a
        // tag.
        if (tag.startsWith("<!"))
            return -1;
        if (tag.startsWith("<dict>")) {
            ++depth;
            at += 6;
        } else if (tag.startsWith("<dict/>")) {
            at += 7;
            if (depth == 0)
                return at;
        } else if (tag.startsWith("</dict>")) {
            --depth;
            at += 7;
            // A "</dict>" at depth 0 closes the root before any header dictionary opened, so it is
            // refused.
            if (depth <= 0)
                return depth == 0 ? at : -1;
        } else if (depth == 0) {
            return -1; // the header is not a dictionary
        } else {
            // Other tags inside the header, such as keys and strings, are stepped past one byte at
            // a time.
            ++at;
        }
    }
}

std::optional<BoardLogHeader> BoardLogReader::readHeaderPrefix(QByteArrayView prefix, QString* error)
{
    QByteArray document = prefix.toByteArray();
    // Closes the root dictionary and the plist, so that the header prefix parses as a whole
    // document.
    document.append("\n</dict>\n</plist>\n");
    std::optional<BoardLogFile> file = read(std::move(document), error);
    if (!file)
        return std::nullopt;
    return std::move(file->header());
}

bool BoardLogReader::endsComplete(QByteArrayView tail)
{
    qsizetype end = tail.size();
    while (end > 0 && isSpace(tail[end - 1]))
        --end;
    tail = tail.first(end);
    // Only white space may follow "</plist>".
    if (!tail.endsWith("</plist>"))
        return false;
    // Removes "</plist>" (8 bytes), so that the root dictionary's closing tag can be checked
    // before it.
    tail.chop(8);
    end = tail.size();
    while (end > 0 && isSpace(tail[end - 1]))
        --end;
    return tail.first(end).endsWith("</dict>");
}

} // namespace tavrel
