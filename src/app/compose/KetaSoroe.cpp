/*
 * Hard-wraps text by a per-line byte budget, measuring each character through a cached width
 * lookup that asks the CP932 encoder only for characters outside the one-byte ranges.
 */
#include "KetaSoroe.h"

#include "text/TextEncoding.h"

#include <QHash>

namespace tavrel {

namespace {

// Bytes of one character (one or two code units), asking the encoder once per character.
class ByteWidths
{
public:
    qsizetype of(QStringView character)
    {
        const char16_t first = character.front().unicode();
        // Fast path: these ranges are one byte and skip both the encoder and the cache.
        if (character.size() == 1 && (first < 0x80 || (first >= 0xFF61 && first <= 0xFF9F)))
            return 1;
        // A surrogate pair is keyed by its full code point, so each such character gets one cache
        // entry.
        const char32_t code =
            character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : char32_t(first);
        auto found = m_widths.constFind(code);
        if (found == m_widths.constEnd())
            found = m_widths.insert(code, encoding::cp932ByteLength(character));
        return *found;
    }

private:
    QHash<char32_t, qsizetype> m_widths;
};

} // namespace

QString ketaSoroe(QStringView text, int width)
{
    if (width <= 0)
        return text.toString();
    ByteWidths widths;
    QString aligned;
    aligned.reserve(text.size() + text.size() / 32);
    qsizetype lineBytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            aligned += c;
            lineBytes = 0;
            ++i;
            continue;
        }
        const qsizetype length =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        // Checked before appending: with width 4 and "abcde" the line takes "abcd" and the break
        // goes before "e"; a two-byte character arriving at 3 bytes still lands, making 5.
        if (lineBytes >= width) {
            aligned += u'\n';
            lineBytes = 0;
        }
        const QStringView character = text.sliced(i, length);
        aligned += character;
        lineBytes += widths.of(character);
        i += length;
    }
    return aligned;
}

} // namespace tavrel
