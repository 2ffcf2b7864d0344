#include "store/Utf8Check.h"

#include <cstring>

namespace tavrel {

namespace {

constexpr quint64 highs = 0x8080808080808080ULL;

// The same byte in every place of a word.
constexpr quint64 spread(uchar byte)
{
    return 0x0101010101010101ULL * byte;
}

// For a word of ASCII bytes: the high bit of every control byte other than tab (0x09), line
// feed (0x0A) and carriage return (0x0D), NUL included. An ASCII byte plus a constant below
// 0x80 never carries into the next byte, and its high bit tells whether the byte reached 0x80
// minus the constant.
constexpr quint64 oddControlBytes(quint64 word)
{
    const quint64 below09 = ~(word + spread(0x77));
    const quint64 from0Bto0C = (word + spread(0x75)) & ~(word + spread(0x73));
    const quint64 from0Eto1F = (word + spread(0x72)) & ~(word + spread(0x60));
    return (below09 | from0Bto0C | from0Eto1F) & highs;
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
            if ((b1 & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80)
                return fail();
            // The lead bytes E0, ED and EF need a second look (one test for the three): no
            // overlong form, no surrogate, and U+FFFE and U+FFFF noted.
            if ((0xA001u >> (c & 0x0F)) & 1) {
                if ((c == 0xE0 && b1 < 0xA0) || (c == 0xED && b1 > 0x9F))
                    return fail();
                if (c == 0xEF && b1 == 0xBF && s[2] >= 0xBE && m_forbidden < 0)
                    m_forbidden = s - begin;
            }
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
