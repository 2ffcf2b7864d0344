/*
 * Loads a property-list XML document into pugixml and reads values from its elements. Each loader
 * first runs Utf8Check over all the bytes, refusing bad UTF-8 or NUL with a byte offset and
 * keeping the check's forbidden offset. It then moves the bytes into m_bytes, which pugixml parses
 * in place, so every node taken from m_root points into m_bytes. parse() skips a byte-order mark,
 * requires one top element and, for <plist>, exactly one value inside it. The static readers turn
 * an element's text into strings, keys, numbers, dates or base64 data, answering nothing on
 * malformed text.
 */
#include "store/PlistDocument.h"

#include "store/Utf8Check.h"
#include "text/TextEncoding.h"

#include <QFile>
#include <QTimeZone>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace tavrel {

namespace {

// Text that an element holds alone is kept in the element itself (parse_embed_pcdata), which
// halves the nodes of a typical file.
constexpr unsigned parseOptions = pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

bool isXmlSpace(char c)
{
    // These are the four whitespace characters XML allows; any other control byte counts as
    // content.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isXmlSpace(text[begin]))
        ++begin;
    while (end > begin && isXmlSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

char* putUtf8(char* out, char32_t c)
{
    // The caller has checked that c is at most 0x10FFFF and not a surrogate. For example, U+00E9
    // gives 0xC3 0xA9.
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// Reads the reference that starts at `p` (an "&"), writes its character at `out` (never
// longer than the reference) and moves both past. False when the reference is malformed or
// names a character no file may hold.
bool decodeReference(const char*& p, const char* end, char*& out)
{
    const char* semicolon = p + 1;
    // Allows a name of at most 12 bytes between "&" and ";", which is enough for "&#x10FFFF;" and
    // the five named references; a longer run is malformed.
    while (semicolon < end && *semicolon != ';' && semicolon - p <= 12)
        ++semicolon;
    if (semicolon >= end || *semicolon != ';')
        return false;
    const QByteArrayView name(p + 1, semicolon - p - 1);
    p = semicolon + 1;
    if (name == "amp")
        *out++ = '&';
    else if (name == "lt")
        *out++ = '<';
    else if (name == "gt")
        *out++ = '>';
    else if (name == "quot")
        *out++ = '"';
    else if (name == "apos")
        *out++ = '\'';
    else if (name.size() >= 2 && name[0] == '#') {
        // Only a lowercase "x" marks hex, so "&#X41;" is read as decimal and fails at the "X".
        const bool hex = name[1] == 'x';
        const QByteArrayView digits = name.sliced(hex ? 2 : 1);
        if (digits.isEmpty())
            return false;
        quint32 c = 0;
        const auto [last, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
        if (ec != std::errc() || last != digits.data() + digits.size())
            return false;
        // NUL, code points beyond U+10FFFF and surrogate halves make the whole text malformed
        // rather than being dropped.
        if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        out = putUtf8(out, c);
    } else {
        return false;
    }
    return true;
}

// Appends the text of one character-data node with its references decoded.
bool appendDecoded(QByteArrayView text, QByteArray& out)
{
    const qsizetype start = out.size();
    out.resize(start + text.size()); // decoding never lengthens a text
    char* const begin = out.data() + start;
    char* dst = begin;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        // Copies each run up to the next "&" in one step, then decodes the reference found there.
        const char* amp = static_cast<const char*>(std::memchr(p, '&', size_t(end - p)));
        if (!amp)
            amp = end;
        std::memcpy(dst, p, size_t(amp - p));
        dst += amp - p;
        p = amp;
        // On failure out still has the length from the resize above; utf8Text then drops out
        // entirely.
        if (p < end && !decodeReference(p, end, dst))
            return false;
    }
    // Shrinks to the bytes actually written. For example, "a&amp;b" (7 bytes) leaves 3.
    out.resize(start + (dst - begin));
    return true;
}

bool setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QString badByteMessage(QByteArrayView bytes, qsizetype at)
{
    // The byte at the bad offset picks the message, so a zero byte is named as NUL instead of as
    // bad UTF-8.
    if (bytes.at(at) == 0)
        return QStringLiteral("NUL byte at byte %1").arg(at);
    return QStringLiteral("the file is not valid UTF-8 at byte %1").arg(at);
}

QByteArrayView valueOf(pugi::xml_node node)
{
    const char* value = node.value();
    // pugixml writes a terminator into m_bytes when it parses in place, so strlen stops at the
    // value's end.
    return QByteArrayView(value, qsizetype(std::strlen(value)));
}

// Small texts that recur in every record share one copy.
QString sharedText(QByteArrayView text)
{
    static const QString yes = QStringLiteral("YES");
    static const QString no = QStringLiteral("NO");
    static const QString del = QStringLiteral("DEL");
    static const QString zero = QStringLiteral("0");
    // Tests the length first, so most texts need one comparison. "YES", for example, returns the
    // shared copy without converting.
    switch (text.size()) {
    case 0:
        return QString();
    case 1:
        if (text[0] == '0')
            return zero;
        break;
    case 2:
        if (text == "NO")
            return no;
        break;
    case 3:
        if (text == "YES")
            return yes;
        if (text == "DEL")
            return del;
        break;
    default:
        break;
    }
    // The conversion reserves a character for every byte; Japanese text needs a third of
    // that, and the rest would stay allocated for as long as the record lives.
    QString converted = encoding::decodeUtf8(text);
    // Squeezes only when more than 32 characters would be unused. For example, 90 bytes of
    // Japanese, about 30 characters, would otherwise keep about 60 spare.
    if (converted.capacity() - converted.size() > 32)
        converted.squeeze();
    return converted;
}

bool twoDigits(QByteArrayView text, qsizetype at, int& value)
{
    // Both characters must exist and be digits, so a field cut short at the text's end fails
    // instead of reading past it.
    if (at + 2 > text.size() || !std::isdigit(uchar(text[at])) || !std::isdigit(uchar(text[at + 1])))
        return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

} // namespace

bool PlistDocument::load(QByteArray bytes, QString* error)
{
    m_bytes.clear();
    m_forbidden = -1;
    Utf8Check check;
    // The whole input is checked at once with the final flag set, so a multi-byte character cut
    // off at the end fails as well.
    if (!check.advance(bytes, true))
        return setError(error, badByteMessage(bytes, check.badOffset()));
    m_forbidden = check.forbiddenOffset();
    // The bytes are moved rather than copied, since parse() edits them in place.
    m_bytes = std::move(bytes);
    return parse(error);
}

bool PlistDocument::loadFile(const QString& path, QString* error)
{
    m_bytes.clear();
    m_forbidden = -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return setError(error, path + u": " + file.errorString());
    // Read in pieces, each checked while it is fresh in the cache.
    constexpr qsizetype piece = 1 << 20;
    const qint64 expected = file.size();
    QByteArray bytes;
    Utf8Check check;
    // Presizes to the reported file size, so a regular file is read without growing. A reported
    // size of 0 starts empty and grows one piece at a time.
    if (expected > 0 && expected < qint64(std::numeric_limits<qsizetype>::max() / 2))
        bytes.resize(qsizetype(expected));
    qsizetype filled = 0;
    while (true) {
        // Grows by one 1 MiB piece when the buffer is full. The read that returns 0 then marks the
        // end of the file.
        if (filled == bytes.size())
            bytes.resize(filled + piece);
        const qint64 got = file.read(bytes.data() + filled, qMin(piece, bytes.size() - filled));
        if (got < 0)
            return setError(error, path + u": " + file.errorString());
        filled += qsizetype(got);
        const bool final = got == 0;
        // Each call sees all the bytes read so far. The final flag is set only after the read that
        // returned 0.
        if (!check.advance(QByteArrayView(bytes.constData(), filled), final)) {
            bytes.resize(filled);
            return setError(error, path + u": " + badByteMessage(bytes, check.badOffset()));
        }
        if (final)
            break;
    }
    // Drops the unused tail of the last piece.
    bytes.resize(filled);
    m_forbidden = check.forbiddenOffset();
    m_bytes = std::move(bytes);
    if (!parse(error)) {
        if (error)
            *error = path + u": " + *error;
        return false;
    }
    return true;
}

bool PlistDocument::loadFragment(QByteArray bytes, QString* error, qsizetype* badByte)
{
    m_bytes.clear();
    m_root = pugi::xml_node();
    m_document.reset();
    m_forbidden = -1;
    Utf8Check check;
    if (!check.advance(bytes, true)) {
        if (badByte)
            *badByte = check.badOffset();
        return setError(error, badByteMessage(bytes, check.badOffset()));
    }
    m_forbidden = check.forbiddenOffset();
    m_bytes = std::move(bytes);
    // A fragment may hold several top nodes, a doctype and a declaration, and it skips parse()'s
    // plist checks; m_root then becomes the document itself.
    const pugi::xml_parse_result result = m_document.load_buffer_inplace(
        m_bytes.data(), size_t(m_bytes.size()),
        parseOptions | pugi::parse_fragment | pugi::parse_doctype | pugi::parse_declaration,
        pugi::encoding_utf8);
    // Lack of memory is thrown instead of reported as a fault of the bytes, just as in parse().
    if (result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    if (!result) {
        return setError(error, QStringLiteral("malformed XML at byte %1: %2")
                                   .arg(qsizetype(result.offset))
                                   .arg(QString::fromUtf8(result.description())));
    }
    m_root = m_document;
    return true;
}

bool PlistDocument::parse(QString* error)
{
    auto fail = [error](const QString& message) { return setError(error, message); };
    m_root = pugi::xml_node();
    m_document.reset();
    if (m_bytes.isEmpty())
        return fail(QStringLiteral("the file is empty"));

    char* data = m_bytes.data();
    qsizetype size = m_bytes.size();
    // Skips a UTF-8 byte-order mark. pugixml's offsets then count from after it, so its 3 bytes
    // are added back below and in failure().
    if (m_bytes.startsWith("\xEF\xBB\xBF")) {
        data += 3;
        size -= 3;
    }
    const pugi::xml_parse_result result =
        m_document.load_buffer_inplace(data, size_t(size), parseOptions, pugi::encoding_utf8);
    // Lack of memory says nothing about the file: it is no fault of the file's.
    if (result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    if (!result) {
        return fail(QStringLiteral("malformed XML at byte %1: %2")
                        .arg(qsizetype(result.offset) + (data - m_bytes.data()))
                        .arg(QString::fromUtf8(result.description())));
    }

    pugi::xml_node top;
    // Beside the single top element only blank text may stand. Node kinds other than text and
    // elements pass, through isBlank.
    for (pugi::xml_node node : m_document.children()) {
        if (node.type() == pugi::node_element) {
            if (top)
                return fail(failure(node, QStringLiteral("more than one top element")));
            top = node;
        } else if (!isBlank(node)) {
            return fail(failure(node, QStringLiteral("text outside the top element")));
        }
    }
    if (!top)
        return fail(QStringLiteral("no property list in the file"));
    // A top element other than <plist> is itself the root, so a file holding a bare <dict> loads
    // as well.
    if (std::strcmp(top.name(), "plist") != 0) {
        m_root = top;
        return true;
    }
    // holdsText checks the text embedded in <plist> itself; the loop below checks its separate
    // text children.
    if (holdsText(top))
        return fail(failure(top, QStringLiteral("text in <plist>")));
    for (pugi::xml_node node : top.children()) {
        if (node.type() == pugi::node_element) {
            if (m_root)
                return fail(failure(node, QStringLiteral("more than one value in <plist>")));
            m_root = node;
        } else if (!isBlank(node)) {
            return fail(failure(node, QStringLiteral("text in <plist>")));
        }
    }
    if (!m_root)
        return fail(QStringLiteral("the property list is empty"));
    return true;
}

PlistDocument::Element PlistDocument::elementOf(pugi::xml_node node)
{
    if (node.type() != pugi::node_element)
        return Element::Unknown;
    const char* name = node.name();
    // Switching on the first letter keeps most names to a single strcmp.
    switch (name[0]) {
    case 's':
        return std::strcmp(name, "string") == 0 ? Element::String : Element::Unknown;
    case 'k':
        return std::strcmp(name, "key") == 0 ? Element::Key : Element::Unknown;
    case 'd':
        if (std::strcmp(name, "dict") == 0)
            return Element::Dict;
        if (std::strcmp(name, "date") == 0)
            return Element::Date;
        if (std::strcmp(name, "data") == 0)
            return Element::Data;
        return Element::Unknown;
    case 'a':
        return std::strcmp(name, "array") == 0 ? Element::Array : Element::Unknown;
    case 'i':
        return std::strcmp(name, "integer") == 0 ? Element::Integer : Element::Unknown;
    case 'r':
        return std::strcmp(name, "real") == 0 ? Element::Real : Element::Unknown;
    case 't':
        return std::strcmp(name, "true") == 0 ? Element::True : Element::Unknown;
    case 'f':
        return std::strcmp(name, "false") == 0 ? Element::False : Element::Unknown;
    default:
        return Element::Unknown;
    }
}

QString PlistDocument::failure(pugi::xml_node node, const QString& what) const
{
    if (!node)
        return what;
    // offset_debug is negative when the position is unknown, and the message then carries none.
    const ptrdiff_t offset = node.offset_debug();
    if (offset < 0)
        return what;
    // Adds back the byte-order mark that parse() skipped, so the offset counts from the file's
    // first byte.
    const qsizetype bom = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return QStringLiteral("%1 at byte %2").arg(what).arg(qsizetype(offset) + bom);
}

std::optional<QByteArray> PlistDocument::utf8Text(pugi::xml_node element)
{
    QByteArray out;
    // Text kept in the element comes before any child.
    if (!appendDecoded(valueOf(element), out))
        return std::nullopt;
    for (pugi::xml_node child : element.children()) {
        switch (child.type()) {
        case pugi::node_pcdata:
            if (!appendDecoded(valueOf(child), out))
                return std::nullopt;
            break;
        case pugi::node_cdata:
            // CDATA is copied as it stands, since an "&" inside it starts no reference.
            out.append(valueOf(child));
            break;
        case pugi::node_element:
            // A nested element means the value is not plain text.
            return std::nullopt;
        default:
            break;
        }
    }
    return out;
}

std::optional<QString> PlistDocument::text(pugi::xml_node element)
{
    // The usual case: one run of text kept in the element, most often without any reference.
    if (!element.first_child()) {
        const QByteArrayView value = valueOf(element);
        // Without an "&" there is nothing to decode, so the embedded text is converted directly,
        // with no intermediate buffer.
        if (!value.contains('&'))
            return sharedText(value);
    }
    std::optional<QByteArray> bytes = utf8Text(element);
    if (!bytes)
        return std::nullopt;
    return sharedText(*bytes);
}

bool PlistDocument::hasText(pugi::xml_node element)
{
    // Answers whether text() would succeed without building the string: only a reference or a
    // child element can make it fail.
    if (!element.first_child() && !valueOf(element).contains('&'))
        return true;
    return utf8Text(element).has_value();
}

namespace {

// The length of the character XML 1.0 forbids that starts at `at` (a control character other
// than tab, line feed and carriage return, U+FFFE or U+FFFF, in valid UTF-8); 0 for any other.
qsizetype forbiddenLength(QByteArrayView bytes, qsizetype at)
{
    const uchar c = uchar(bytes[at]);
    // For example, 0x01 gives 1 and a tab gives 0.
    if (c < 0x20)
        return c != '\t' && c != '\n' && c != '\r' ? 1 : 0;
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8. A third byte of at least 0xBE takes
    // both, since valid UTF-8 keeps it at or below 0xBF.
    if (c == 0xEF && at + 2 < bytes.size() && uchar(bytes[at + 1]) == 0xBF && uchar(bytes[at + 2]) >= 0xBE)
        return 3;
    return 0;
}

// A key is read as it will be written: each character XML cannot hold becomes U+FFFD. An
// unknown key such as "PostURL" followed by control characters then stays an unknown key, now
// and after any number of writings, and never turns into the known key.
void replaceForbidden(QByteArrayView& bytes, QByteArray& buffer)
{
    qsizetype at = 0;
    // Scans first, so a key with nothing forbidden, the usual case, is left as it is without
    // allocating.
    while (at < bytes.size() && forbiddenLength(bytes, at) == 0)
        ++at;
    if (at == bytes.size())
        return;
    QByteArray kept;
    kept.reserve(bytes.size() + 8);
    kept.append(bytes.first(at));
    while (at < bytes.size()) {
        const qsizetype length = forbiddenLength(bytes, at);
        if (length > 0) {
            // EF BF BD is U+FFFD in UTF-8, so a 1-byte control character and a 3-byte noncharacter
            // each become these 3 bytes.
            kept.append("\xEF\xBF\xBD", 3);
            at += length;
        } else {
            kept.append(bytes[at++]);
        }
    }
    buffer = std::move(kept);
    // bytes now points into buffer, so the caller must keep buffer alive for as long as it uses
    // bytes.
    bytes = buffer;
}

} // namespace

bool PlistDocument::keyBytes(pugi::xml_node key, QByteArrayView& bytes, QByteArray& buffer)
{
    // Without children or references the key's embedded bytes are used where they stand; buffer is
    // filled only when something is replaced.
    if (!key.first_child()) {
        bytes = valueOf(key);
        if (!bytes.contains('&')) {
            replaceForbidden(bytes, buffer);
            return true;
        }
    }
    std::optional<QByteArray> decoded = utf8Text(key);
    if (!decoded)
        return false;
    // The decoded text moves into buffer first. replaceForbidden may then swap buffer for its own
    // copy, which is why it points bytes at buffer again.
    buffer = std::move(*decoded);
    bytes = buffer;
    replaceForbidden(bytes, buffer);
    return true;
}

std::optional<qint64> PlistDocument::parseInteger(QByteArrayView text)
{
    text = trimmed(text);
    int base = 10;
    // A sign is accepted only in decimal, so "-0x10" fails at the "x" and "0x-5" fails in
    // from_chars.
    if (text.startsWith("0x") || text.startsWith("0X")) {
        base = 16;
        text = text.sliced(2);
    }
    bool negative = false;
    if (base == 10 && !text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    quint64 magnitude = 0;
    // from_chars into an unsigned type accepts no sign, so "--5" and "++5" fail.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    constexpr quint64 maxPositive = quint64(std::numeric_limits<qint64>::max());
    if (negative) {
        // A negative magnitude may reach 2^63, so "-9223372036854775808" gives the smallest
        // qint64. The subtraction wraps in unsigned arithmetic before the cast.
        if (magnitude > maxPositive + 1)
            return std::nullopt;
        return qint64(0 - magnitude);
    }
    if (magnitude > maxPositive)
        return std::nullopt;
    return qint64(magnitude);
}

std::optional<double> PlistDocument::parseReal(QByteArrayView text)
{
    text = trimmed(text);
    if (text.isEmpty())
        return std::nullopt;
    QByteArrayView body = text;
    double sign = 1.0;
    if (body[0] == '+' || body[0] == '-') {
        sign = body[0] == '-' ? -1.0 : 1.0;
        body = body.sliced(1);
    }
    // Named values match in any letter case after the sign, so "-INF" gives minus infinity, and a
    // sign before "nan" is dropped.
    const QByteArray lower = body.toByteArray().toLower();
    if (lower == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (lower == "inf" || lower == "infinity")
        return sign * std::numeric_limits<double>::infinity();
    // Refuses a second sign such as "--1" here, since from_chars alone would accept the remaining
    // "-".
    if (body.isEmpty() || body[0] == '+' || body[0] == '-')
        return std::nullopt;
    double value = 0;
    // from_chars reads in the C locale whatever the program's locale, so the decimal separator is
    // always ".".
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size())
        return std::nullopt;
    return sign * value;
}

std::optional<QDateTime> PlistDocument::parseDate(QByteArrayView text)
{
    // YYYY[-MM[-DD[THH[:MM[:SS]]]]]Z, always in UTC.
    text = trimmed(text);
    // The shortest form is a four-digit year plus "Z". Each later field adds a separator and two
    // digits, so a complete value has 20 characters.
    if (text.size() < 5 || !text.endsWith('Z'))
        return std::nullopt;
    text.chop(1);
    int year = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        if (!std::isdigit(uchar(text[i])))
            return std::nullopt;
        year = year * 10 + (text[i] - '0');
    }
    // Month and day default to 1 and the time to 00:00:00, so a bare year gives the first day of
    // that year in UTC.
    int fields[5] = {1, 1, 0, 0, 0};
    const char separators[5] = {'-', '-', 'T', ':', ':'};
    qsizetype at = 4;
    // Fields come in order with none skipped. Each is a separator and two digits, which is why at
    // advances by 3.
    for (int f = 0; f < 5 && at < text.size(); ++f) {
        if (text[at] != separators[f] || !twoDigits(text, at + 1, fields[f]))
            return std::nullopt;
        at += 3;
    }
    // Anything left after the last field, such as a fraction of a second, makes the date
    // malformed.
    if (at != text.size())
        return std::nullopt;
    const QDate date(year, fields[0], fields[1]);
    const QTime time(fields[2], fields[3], fields[4]);
    // QDate and QTime refuse out-of-range fields such as month 13 or hour 24, so these give
    // nothing.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

std::optional<QByteArray> PlistDocument::parseData(QByteArrayView text)
{
    // Drops whitespace, including line breaks inside the element, before decoding;
    // AbortOnBase64DecodingErrors then refuses any other stray byte.
    QByteArray compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!isXmlSpace(c))
            compact.append(c);
    }
    auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(*result);
}

bool PlistDocument::isBlank(pugi::xml_node node)
{
    // Comments and other node kinds count as blank. CDATA and elements count as content even when
    // empty.
    if (node.type() != pugi::node_pcdata)
        return node.type() != pugi::node_cdata && node.type() != pugi::node_element;
    return isBlankText(node.value());
}

bool PlistDocument::holdsText(pugi::xml_node element)
{
    return !isBlankText(element.value());
}

bool PlistDocument::isBlankText(const char* text)
{
    for (const char* c = text; *c; ++c) {
        if (!isXmlSpace(*c))
            return false;
    }
    return true;
}

} // namespace tavrel
