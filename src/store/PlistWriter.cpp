/*
 * Builds Apple's XML property-list form into `m_out` in a single pass. The constructor writes the
 * header and the opening <plist>. Each element method first settles a pending opening tag, then
 * indents by `m_depth` tabs. A container's opening tag is left without its ">", so a container
 * that stays empty closes as "<dict/>" or "<array/>". Texts go through `appendEscaped`, which
 * writes UTF-8 directly into reserved room. Begin and end calls have to balance, a dictionary
 * needs a key before each value, and `finish` moves the bytes out.
 */
#include "store/PlistWriter.h"

#include <QTimeZone>

#include <charconv>
#include <cmath>

namespace tavrel {

namespace {

constexpr QByteArrayView documentStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                         "<plist version=\"1.0\">\n";

// ASCII characters that are not copied as they are: the markup characters, the carriage
// return, and the control characters XML 1.0 forbids.
constexpr bool isSpecial(char16_t c)
{
    // Called only for ASCII. Below 0x20, everything except tab and line feed is special, so a
    // carriage return is too; above it, only the three markup characters are.
    return c < 0x20 ? c != u'\t' && c != u'\n' : c == u'&' || c == u'<' || c == u'>';
}

// U+FFFD, which stands for every character XML 1.0 cannot hold.
constexpr char replacementUtf8[3] = {'\xEF', '\xBF', '\xBD'};

// Makes room for `extra` more bytes past the current size, growing geometrically.
char* grow(QByteArray& out, qsizetype extra)
{
    // Resizes rather than only reserving, so the caller can write through the returned pointer and
    // trim afterwards. For example, size 1000, capacity 1024 and extra 50 give a reservation of
    // 2048.
    const qsizetype size = out.size();
    const qsizetype needed = size + extra;
    if (needed > out.capacity())
        out.reserve(qMax(needed, out.capacity() * 2));
    out.resize(needed);
    return out.data() + size;
}

} // namespace

PlistWriter::PlistWriter(qsizetype sizeHint)
{
    m_out.reserve(qMax<qsizetype>(sizeHint, 1024));
    m_out.append(documentStart);
}

void PlistWriter::appendEscaped(QByteArray& out, QStringView text)
{
    // The worst case fixes the room: an ASCII unit takes at most 5 bytes, a BMP character 3, and a
    // surrogate pair 4 for its two units. The room is trimmed at the end.
    const qsizetype start = out.size();
    // At most five bytes for one UTF-16 unit ("&amp;", "&#13;").
    char* const begin = grow(out, text.size() * 5);
    char* dst = begin;
    const char16_t* src = text.utf16();
    const char16_t* const end = src + text.size();
    while (src < end) {
        const char16_t c = *src++;
        if (c < 0x80) {
            if (!isSpecial(c)) {
                *dst++ = char(c);
                continue;
            }
            switch (c) {
            case u'&':
                std::memcpy(dst, "&amp;", 5);
                dst += 5;
                break;
            case u'<':
                std::memcpy(dst, "&lt;", 4);
                dst += 4;
                break;
            case u'>':
                std::memcpy(dst, "&gt;", 4);
                dst += 4;
                break;
            case u'\r':
                std::memcpy(dst, "&#13;", 5);
                dst += 5;
                break;
            default: // a control character no XML file can hold
                std::memcpy(dst, replacementUtf8, 3);
                dst += 3;
                break;
            }
        } else if (c < 0x800) {
            *dst++ = char(0xC0 | (c >> 6));
            *dst++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && src < end && *src >= 0xDC00 && *src <= 0xDFFF) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which becomes
            // four bytes.
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*src++) - 0xDC00);
            *dst++ = char(0xF0 | (u >> 18));
            *dst++ = char(0x80 | ((u >> 12) & 0x3F));
            *dst++ = char(0x80 | ((u >> 6) & 0x3F));
            *dst++ = char(0x80 | (u & 0x3F));
        } else {
            // A lone surrogate has no UTF-8 form, and U+FFFE and U+FFFF are no characters of
            // XML: each becomes the replacement character.
            const char32_t u = (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE ? 0xFFFD : c;
            *dst++ = char(0xE0 | (u >> 12));
            *dst++ = char(0x80 | ((u >> 6) & 0x3F));
            *dst++ = char(0x80 | (u & 0x3F));
        }
    }
    // Cuts the over-reserved room back to the bytes actually written.
    out.resize(start + (dst - begin));
}

void PlistWriter::indent()
{
    char* dst = grow(m_out, m_depth);
    std::memset(dst, '\t', size_t(m_depth));
}

void PlistWriter::settlePending()
{
    // The opening tag gets its ">" only now, when something goes inside it.
    if (m_pending) {
        m_out.append(">\n", 2);
        m_pending = false;
    }
}

void PlistWriter::openElement(const char* tag, qsizetype length)
{
    settlePending();
    indent();
    m_out.append(tag, length);
    m_pending = true;
    // Children stand one tab deeper than the tag that holds them.
    ++m_depth;
}

void PlistWriter::closeContainer(const char* tag, qsizetype length)
{
    // Decremented first, so the closing tag lines up with its opening tag.
    --m_depth;
    if (m_pending) {
        // Nothing was written since the opening, so "<dict" becomes "<dict/>".
        m_out.append("/>\n", 3);
        m_pending = false;
        return;
    }
    indent();
    m_out.append(tag, length);
}

void PlistWriter::beginDict()
{
    openElement("<dict", 5);
}

void PlistWriter::endDict()
{
    closeContainer("</dict>\n", 8);
}

void PlistWriter::beginArray()
{
    openElement("<array", 6);
}

void PlistWriter::endArray()
{
    closeContainer("</array>\n", 9);
}

void PlistWriter::leaf(const char* open, qsizetype openLength, QByteArrayView body, const char* close,
                       qsizetype closeLength)
{
    settlePending();
    indent();
    m_out.append(open, openLength);
    m_out.append(body);
    m_out.append(close, closeLength);
}

void PlistWriter::key(QStringView key)
{
    settlePending();
    indent();
    m_out.append("<key>", 5);
    appendEscaped(m_out, key);
    m_out.append("</key>\n", 7);
}

void PlistWriter::plainKey(QLatin1StringView key)
{
    settlePending();
    indent();
    m_out.append("<key>", 5);
    // Copied without escaping, so a character such as "&" or "<" here would break the file.
    m_out.append(key.data(), key.size());
    m_out.append("</key>\n", 7);
}

void PlistWriter::string(QStringView text)
{
    settlePending();
    indent();
    m_out.append("<string>", 8);
    appendEscaped(m_out, text);
    m_out.append("</string>\n", 10);
}

void PlistWriter::integer(qint64 number)
{
    leaf("<integer>", 9, QByteArray::number(number), "</integer>\n", 11);
}

void PlistWriter::real(double number)
{
    if (std::isnan(number)) {
        leaf("<real>", 6, "nan", "</real>\n", 8);
    } else if (std::isinf(number)) {
        // These texts, and "nan" above, are the forms used for values that to_chars output does
        // not cover.
        leaf("<real>", 6, number > 0 ? "+infinity" : "-infinity", "</real>\n", 8);
    } else {
        char buffer[32];
        // Gives the shortest text that reads back as the same double; 32 bytes hold any such form.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        leaf("<real>", 6, QByteArrayView(buffer, result.ptr - buffer), "</real>\n", 8);
    }
}

void PlistWriter::boolean(bool flag)
{
    settlePending();
    indent();
    if (flag)
        m_out.append("<true/>\n", 8);
    else
        m_out.append("<false/>\n", 9);
}

void PlistWriter::date(const QDateTime& date)
{
    const QDateTime utc = date.toTimeZone(QTimeZone::utc());
    // Years outside 1 to 9999 have no four-digit "yyyy" form.
    if (!utc.isValid() || utc.date().year() < 1 || utc.date().year() > 9999) {
        // No date element can hold it; an empty text keeps the file readable.
        string(QStringView());
        return;
    }
    const QByteArray text = utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
    leaf("<date>", 6, text, "</date>\n", 8);
}

void PlistWriter::data(const QByteArray& bytes)
{
    // Lines of base64 at the element's own indentation, shorter the deeper it stands (a tab
    // counting eight columns), as Apple's writer does.
    settlePending();
    indent();
    m_out.append("<data>\n", 7);
    // `m_depth` is not raised for <data>, so its lines share the element's indentation. At depth
    // 1, lineLength is 68 and the chunk is 51 bytes, which is exactly 68 base64 characters; from
    // depth 8 on, lines stay at 16.
    const qsizetype lineLength = qMax<qsizetype>(16, 76 - 8 * m_depth);
    const qsizetype chunk = lineLength / 4 * 3;
    // Empty bytes write no lines, just <data> and </data>.
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        indent();
        m_out.append(bytes.mid(at, chunk).toBase64());
        m_out.append('\n');
    }
    indent();
    m_out.append("</data>\n", 8);
}

void PlistWriter::value(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::Invalid:
        // Read back, this gives an empty String rather than an invalid value.
        string(QStringView());
        break;
    case PlistValue::Type::String:
        string(value.toString());
        break;
    case PlistValue::Type::Integer:
        integer(value.toInteger());
        break;
    case PlistValue::Type::Real:
        real(value.toReal());
        break;
    case PlistValue::Type::Bool:
        boolean(value.toBool());
        break;
    case PlistValue::Type::Date:
        date(value.toDate());
        break;
    case PlistValue::Type::Data:
        data(value.toData());
        break;
    case PlistValue::Type::Array:
        beginArray();
        for (const PlistValue& item : value.toArray())
            this->value(item);
        endArray();
        break;
    case PlistValue::Type::Dict:
        beginDict();
        // Each key goes through `key`, so it is escaped like any text.
        for (const auto& [name, item] : value.toDict()) {
            key(name);
            this->value(item);
        }
        endDict();
        break;
    }
}

void PlistWriter::raw(QByteArrayView elements)
{
    // Settling the tag here is why an open container no longer closes as "/>". The elements get no
    // indentation from this writer, so they must carry their own.
    settlePending();
    m_out.append(elements);
}

QByteArray PlistWriter::finish()
{
    settlePending();
    m_out.append("</plist>\n", 9);
    // The bytes are moved out rather than copied.
    return std::move(m_out);
}

} // namespace tavrel
