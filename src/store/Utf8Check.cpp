#include "store/Utf8Check.h"

#include <cstring>

namespace tavrel {

namespace {

constexpr quint64 ones = 0x0101010101010101ULL;
constexpr quint64 highs = 0x8080808080808080ULL;
constexpr quint64 lows = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of every zero byte of a word, exactly (no borrow runs into the next byte).
constexpr quint64 zeroBytes(quint64 word)
{
    return ~(((word & lows) + lows) | word) & highs;
}

// For a word of ASCII bytes: the high bit of every control byte that is neither a tab, a line
// feed nor a carriage return (NUL included).
constexpr quint64 oddControlBytes(quint64 word)
{
    // An ASCII byte plus 0x60 reaches 0x80 exactly when it is 0x20 or more.
    const quint64 controls = ~(word + 0x6060606060606060ULL) & highs;
    if (!controls)
        return 0;
    return controls & ~(zeroBytes(word ^ (ones * '\t')) | zeroBytes(word ^ (ones * '\n')) |
                        zeroBytes(word ^ (ones * '\r')));
}

constexpr bool isOddControl(uchar c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

} // namespace

bool Utf8Check::advance(QByteArrayView data, bool final)
{
    if (m_bad >= 0)
        return false;
    const auto* const begin = reinterpret_cast<const uchar*>(data.data());
    const uchar* const end = begin + data.size();
    // No character may start at or past `limit`: it could be cut by the end of `data`.
    const uchar* const limit = final ? end : end - qMin<qsizetype>(3, data.size());
    const uchar* s = begin + m_checked;
    const auto continuation = [&](const uchar* at, uchar low, uchar high) {
        return at < end && *at >= low && *at <= high;
    };
    const auto fail = [&] {
        m_bad = s - begin;
        return false;
    };
    while (s < limit) {
        if (end - s >= 8) {
            quint64 word;
            std::memcpy(&word, s, 8);
            // All ASCII, and no control byte other than tab, line feed and carriage return
            // (so no NUL either).
            if (!(word & highs) && !oddControlBytes(word)) {
                s += 8;
                continue;
            }
        }
        const uchar c = *s;
        if (c < 0x80) {
            if (isOddControl(c)) {
                if (c == 0)
                    return fail();
                if (m_forbidden < 0)
                    m_forbidden = s - begin;
            }
            ++s;
            continue;
        }
        // Three bytes, the usual length of Japanese text.
        if ((c & 0xF0) == 0xE0 && end - s >= 3) {
            const uchar b1 = s[1];
            if ((b1 & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80 || (c == 0xE0 && b1 < 0xA0) ||
                (c == 0xED && b1 > 0x9F))
                return fail();
            // U+FFFE and U+FFFF.
            if (c == 0xEF && b1 == 0xBF && s[2] >= 0xBE && m_forbidden < 0)
                m_forbidden = s - begin;
            s += 3;
            continue;
        }
        int length = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return fail();
        }
        if (!continuation(s + 1, low, high))
            return fail();
        for (int i = 2; i < length; ++i) {
            if (!continuation(s + i, 0x80, 0xBF))
                return fail();
        }
        s += length;
    }
    m_checked = s - begin;
    return true;
}

qsizetype Utf8Check::firstBadByte(QByteArrayView data)
{
    Utf8Check check;
    check.advance(data, true);
    return check.badOffset();
}

} // namespace tavrel
