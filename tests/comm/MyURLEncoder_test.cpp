/*
 * Tests the URL encoder through urlEncodeWithString, which turns text into Shift_JIS bytes and
 * percent-encodes them, and through the lower-level MyURLEncode byte loop and its pass table. Only
 * ASCII letters, digits and space stay bare, with space written as '+'. Every kind of line end
 * becomes %0D%0A, and an empty string or a leading NUL gives one line end. Hex digits are upper
 * case, and characters Shift_JIS cannot hold become '?'. The byte-level tests also pin down the
 * output limit and the NUL written after the result.
 */
#include "comm/MyURLEncoder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using tavrel::MyURLEncoder;
using namespace Qt::StringLiterals;

namespace {

// Runs on a freshly constructed encoder with no init() call, as the byte-level encoding tests
// below also do.
QString encode(QStringView text)
{
    return MyURLEncoder().urlEncodeWithString(text);
}

} // namespace

TEST(MyURLEncoder, EncodesTheDocumentedExamplesAndLineEnds)
{
    // Each lone \n, each lone \r and each \r\n pair counts as one line end, so "\n\r" is two ends
    // and "\r\r\n" is a lone \r followed by a pair. The yen sign and the backslash both come out
    // as %5C.
    const struct
    {
        QString input;
        QString output;
    } cases[] = {
        {u"abc"_s, u"abc"_s},
        {u"a b"_s, u"a+b"_s},
        {u"a.b-c_d"_s, u"a%2Eb%2Dc%5Fd"_s},
        {u"x=y&z"_s, u"x%3Dy%26z"_s},
        {u"line 1\r\nline 2"_s, u"line+1%0D%0Aline+2"_s},
        {u"\n"_s, u"%0D%0A"_s},
        {u"\r"_s, u"%0D%0A"_s},
        {u"\r\n"_s, u"%0D%0A"_s},
        {u"\n\n"_s, u"%0D%0A%0D%0A"_s},
        {u"\n\r"_s, u"%0D%0A%0D%0A"_s},
        {u"\r\r\n"_s, u"%0D%0A%0D%0A"_s},
        {u"a\r\n\r\nb"_s, u"a%0D%0A%0D%0Ab"_s},
        {u"\u3042"_s, u"%82%A0"_s},
        {u"\u00A5"_s, u"%5C"_s},
        {u"\\"_s, u"%5C"_s},
        {u"\u00A5100"_s, u"%5C100"_s},
        {u""_s, u"%0D%0A"_s},
        {u"AZaz09"_s, u"AZaz09"_s},
        {u"\t"_s, u"%09"_s},
        // Half-width katakana is one Shift_JIS byte above 0x7F.
        {u"\uFF71"_s, u"%B1"_s},
        // A character Shift_JIS cannot hold is substituted, not dropped or failed.
        {u"a\U0001F600b"_s, u"a%3Fb"_s},
    };
    for (const auto& c : cases) {
        // Names the input in any failure message so the failing row can be found.
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(encode(c.input), c.output);
    }
}

TEST(MyURLEncoder, PercentEncodesEveryAsciiPunctuationCharacter)
{
    // Walks printable ASCII from 0x21 to 0x7E and skips letters and digits. Each remaining
    // character must become '%' plus two upper-case hex digits padded to width two, for example
    // '.' (0x2E) gives "%2E".
    for (char16_t c = 0x21; c < 0x7F; ++c) {
        const QChar ch(c);
        if (ch.isLetterOrNumber())
            continue;
        const QString expected = u'%' + QString::number(int(c), 16).toUpper().rightJustified(2, u'0');
        EXPECT_EQ(encode(QString(ch)), expected) << char(c);
    }
    // Two escapes in one string, to see them written back to back.
    EXPECT_EQ(encode(u"*~"), u"%2A%7E"_s);
}

TEST(MyURLEncoder, StopsAtTheFirstNul)
{
    // The explicit lengths let the views hold an embedded NUL, and encoding ends there. A NUL at
    // the very start gives the same single line end as an empty string.
    EXPECT_EQ(encode(QStringView(u"ab\0cd", 5)), u"ab"_s);
    EXPECT_EQ(encode(QStringView(u"\0cd", 3)), u"%0D%0A"_s);
}

TEST(MyURLEncoder, WritesUpperCaseHexForEveryHighByte)
{
    // Feeds the 128 bytes 0x80..0xFF straight to the byte loop. Each expands to three characters,
    // 384 in all, and the limit of 1280 is ten per input byte, so it never cuts the input short.
    const MyURLEncoder encoder;
    unsigned char bytes[128];
    for (int i = 0; i < 128; ++i)
        bytes[i] = static_cast<unsigned char>(0x80 + i);
    QByteArray out(20 * 128 + 1, Qt::Uninitialized);
    const std::size_t length = encoder.MyURLEncode(bytes, 128, out.data(), 10 * 128);
    ASSERT_EQ(length, 3u * 128);
    for (int i = 0; i < 128; ++i) {
        const QByteArray expected = '%' + QByteArray::number(0x80 + i, 16).toUpper();
        EXPECT_EQ(out.mid(3 * i, 3), expected);
    }
    // A NUL is written directly after the last escape.
    EXPECT_EQ(out.at(qsizetype(length)), '\0');
    // Spot check that letter hex digits are upper case, as in 0xAB.
    EXPECT_TRUE(out.left(qsizetype(length)).contains("%AB"));
}

TEST(MyURLEncoder, TablePassesOnlyLettersDigitsSpaceAndLineEnds)
{
    // Checks all 256 byte values against the table after init(). Exactly 65 pass: 26 lower-case
    // and 26 upper-case letters, 10 digits, plus space, \n and \r.
    MyURLEncoder encoder;
    encoder.init();
    int passing = 0;
    for (int b = 0; b < 256; ++b) {
        const bool expected = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                              b == ' ' || b == '\n' || b == '\r';
        EXPECT_EQ(encoder.passes(static_cast<unsigned char>(b)), expected) << b;
        passing += expected;
    }
    EXPECT_EQ(passing, 26 + 26 + 10 + 3);
}

TEST(MyURLEncoder, LimitStopsOnlyWhenTheOutputComesNearIt)
{
    const MyURLEncoder encoder;
    // Each '.' becomes three characters, so the output grows 3, 6, 9, 12 and is only compared with
    // the limit between bytes.
    const unsigned char bytes[] = {'.', '.', '.', '.', '.'};
    char out[64];
    // Limit 20: stop once 10 or more characters are written, i.e. after the fourth byte.
    EXPECT_EQ(encoder.MyURLEncode(bytes, 5, out, 20), 12u);
    EXPECT_STREQ(out, "%2E%2E%2E%2E");
    // Limit below 10: only the first byte.
    EXPECT_EQ(encoder.MyURLEncode(bytes, 5, out, 5), 3u);
    EXPECT_STREQ(out, "%2E");
    // The limit of ten per byte never cuts the input short, even for six-character line ends.
    const unsigned char lines[] = {'\n', '\n', '\n', '\n'};
    EXPECT_EQ(encoder.MyURLEncode(lines, 4, out, 40), 24u);
}

TEST(MyURLEncoder, KeepsAByteOrderMarkInPlaceAsACharacterItCannotHold)
{
    // A byte order mark is encoded as the '?' substitute wherever it sits, including at the start,
    // and is not stripped.
    EXPECT_EQ(encode(u"\uFEFFab"), u"%3Fab"_s);
    EXPECT_EQ(encode(u"a\uFEFFb"), u"a%3Fb"_s);
    EXPECT_EQ(encode(u"ab\uFEFF"), u"ab%3F"_s);
    EXPECT_EQ(encode(u"\uFEFF"), u"%3F"_s);
}
