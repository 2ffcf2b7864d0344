/*
 * Checks TextFinder against a table of hand-traced searches and two properties that run many
 * needles over many texts. The table covers direction, ranges that clip hits, case folding,
 * composed and decomposed forms that match under Plain, the Anchored and Literal comparisons, and
 * empty inputs. The first property requires that any hit's CharacterKeys::indexed form occur in
 * the text's indexed form. The second requires that findChain return exactly what repeated forward
 * find calls return when each search restarts one unit past the previous hit's start.
 */
#include "app/find/CharacterKeys.h"
#include "app/find/TextFinder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

struct Case
{
    const char* name;
    QString text;
    QString needle;
    FindOptions options;
    // TextRange reads as {location, length} in UTF-16 units, as the expectations show: "bc" in
    // "abcabc" is found at {1, 2}.
    TextRange range;
    bool backward;
    std::optional<TextRange> expected;
};

// The first field is the ignore-case flag, true only in the NoCase sets; the second picks the
// comparison.
constexpr FindOptions plain{false, FindComparison::Plain};
constexpr FindOptions plainNoCase{true, FindComparison::Plain};
constexpr FindOptions anchored{false, FindComparison::Anchored};
constexpr FindOptions literal{false, FindComparison::Literal};
constexpr FindOptions literalNoCase{true, FindComparison::Literal};
// A length of 1000 runs far past every text here, so the cases depend on find accepting a range
// that overshoots the end; {3, 1000} on "abc" leaves nothing to search.
constexpr TextRange all{0, 1000};

} // namespace

TEST(TextFinder, ComparisonModes)
{
    // Traced rows: backward in "xxabxxab" with {0, 5} skips the hit at 6, which would end at 8,
    // and returns {2, 2}; with {0, 3} that hit ends at 4 and nothing is found. Each 𠮷 takes two
    // units, so the last one in "𠮷野家の𠮷" is {5, 2}. Anchored backward with {0, 4} fails because an
    // "ab" ending at 4 would have to start at 2, where "ca" stands.
    const QList<Case> cases = {
        {"first hit forward", u"abcabc"_s, u"bc"_s, plain, all, false, TextRange{1, 2}},
        {"last hit backward", u"abcabc"_s, u"bc"_s, plain, all, true, TextRange{4, 2}},
        {"overlapping hit from inside the last one",
         u"aaaa"_s,
         u"aa"_s,
         plain,
         {1, 1000},
         false,
         TextRange{1, 2}},
        {"backward hit must end inside the range",
         u"xxabxxab"_s,
         u"ab"_s,
         plain,
         {0, 5},
         true,
         TextRange{2, 2}},
        {"backward range cutting every hit", u"xxabxxab"_s, u"ab"_s, plain, {0, 3}, true, std::nullopt},
        {"case matters by default", u"ABC"_s, u"abc"_s, plain, all, false, std::nullopt},
        {"case ignored", u"xABC"_s, u"abc"_s, plainNoCase, all, false, TextRange{1, 3}},
        {"full-width letters fold too", u"ＴＡＶ"_s, u"ｔａｖ"_s, plainNoCase, all, false, TextRange{0, 3}},
        {"Kelvin sign folds to k", u"\u212A"_s, u"k"_s, plainNoCase, all, false, TextRange{0, 1}},
        {"composed kana finds decomposed", u"はかが\u304B\u3099"_s, u"が"_s, plain, all, true,
         TextRange{3, 2}},
        {"decomposed kana finds composed", u"かが"_s, u"\u304B\u3099"_s, plain, all, false, TextRange{1, 1}},
        {"literal keeps the forms apart", u"か\u3099"_s, u"が"_s, literal, all, false, std::nullopt},
        {"a base letter is not found inside a composed letter", u"caf\u00E9"_s, u"e"_s, plain, all, false,
         std::nullopt},
        {"nor before its combining mark", u"cafe\u0301"_s, u"e"_s, plain, all, false, std::nullopt},
        {"literal finds it before the mark", u"cafe\u0301"_s, u"e"_s, literal, all, false, TextRange{3, 1}},
        {"marks in either order are equivalent", u"xa\u0301\u0323"_s, u"a\u0323\u0301"_s, plain, all, false,
         TextRange{1, 3}},
        {"accented capital found ignoring case", u"CAF\u00C9"_s, u"cafe\u0301"_s, plainNoCase, all, false,
         TextRange{0, 4}},
        {"anchored forward must start the range",
         u"abcab"_s,
         u"ab"_s,
         anchored,
         {1, 1000},
         false,
         std::nullopt},
        {"anchored forward at the range start",
         u"abcab"_s,
         u"ab"_s,
         anchored,
         {3, 1000},
         false,
         TextRange{3, 2}},
        {"anchored backward must end the range", u"abcab"_s, u"ab"_s, anchored, {0, 4}, true, std::nullopt},
        {"anchored backward at the range end", u"abcab"_s, u"ab"_s, anchored, all, true, TextRange{3, 2}},
        {"literal ignoring case", u"xAbC"_s, u"aBc"_s, literalNoCase, all, false, TextRange{1, 3}},
        {"characters beyond the BMP", u"𠮷野家の𠮷"_s, u"𠮷"_s, plain, all, true, TextRange{5, 2}},
        {"Hangul syllable against its letters", u"\u1100\u1161\u11A8"_s, u"\uAC01"_s, plain, all, false,
         TextRange{0, 3}},
        {"half-width kana stay apart", u"ｶﾞｲﾄﾞ"_s, u"ガイド"_s, plainNoCase, all, false, std::nullopt},
        {"empty needle finds nothing", u"abc"_s, QString(), plain, all, false, std::nullopt},
        {"empty range finds nothing", u"abc"_s, u"a"_s, plain, {3, 1000}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const TextFinder finder(c.needle, c.options);
        EXPECT_EQ(finder.find(c.text, c.range, c.backward), c.expected) << c.name;
    }
}

// Whatever the options, a hit's indexed form lies inside the text's indexed form: the search
// index may rule a text out only when it holds no hit.
TEST(TextFinder, EveryHitIsAnIndexedSubstring)
{
    const QList<QString> texts = {u"Καλημέρα ΟΔΟΣ ᾳ ι ͅ"_s, u"Kelvin \u212A Å \u212B İstanbul"_s,
                                  u"かが\u304B\u3099ぱ ﾊﾟ"_s, u"e\u0301\u0323 ệ"_s, u"가\u1100\u1161"_s};
    const QList<QString> needles = {u"ι"_s,    u"ᾳ"_s,  u"ͅ"_s,        u"k"_s,     u"å"_s,      u"i"_s,
                                    u"が"_s,   u"ぱ"_s, u"e\u0323"_s, u"ệ"_s,     u"\uAC00"_s, u"ΟΔΟΣ"_s,
                                    u"οδος"_s, u"İ"_s,  u"e"_s,       u"\u0301"_s};
    // Inside this test `all` names this array of option sets and hides the file-level `all` range.
    const FindOptions all[] = {plain, plainNoCase, anchored, literal, literalNoCase};
    int hits = 0;
    for (const QString& text : texts) {
        const QString indexedText = CharacterKeys::indexed(text);
        for (const QString& needle : needles) {
            for (const FindOptions& options : all) {
                const TextFinder finder(needle, options);
                // Every start offset is tried, including ones between a letter and its mark or
                // inside a surrogate pair; the length text.size() overshoots the end, as `all`
                // does.
                for (qsizetype from = 0; from < text.size(); ++from) {
                    if (!finder.find(text, {from, text.size()}))
                        continue;
                    ++hits;
                    // Where the hit lies is not checked; only the needle's indexed form has to
                    // occur somewhere in the text's indexed form.
                    EXPECT_TRUE(indexedText.contains(CharacterKeys::indexed(needle)))
                        << text.toStdString() << " / " << needle.toStdString();
                }
            }
        }
    }
    EXPECT_GT(hits, 100); // the cases above do meet
}

// Listing every hit at once gives the hits find next reaches one by one, also where a search
// begins inside a character (after a hit that starts with a composed or surrogate character).
TEST(TextFinder, ChainIsRepeatedFindNext)
{
    const QList<QString> texts = {u"aaaa"_s,   u"がが\u304B\u3099が"_s, u"e\u0301\u0301e\u0301"_s,
                                  u"𠮷𠮷𠮷"_s, u"ABab\u212Ak"_s,        u"ᾳᾳι\u0345"_s};
    const QList<QString> needles = {u"a"_s,      u"aa"_s,      u"が"_s, u"\u3099"_s,
                                    u"\u0301"_s, u"e\u0301"_s, u"𠮷"_s, QString(QChar(0xDFB7)),
                                    u"k"_s,      u"ι"_s};
    const FindOptions optionSets[] = {plain, plainNoCase, anchored, literal, literalNoCase};
    int hits = 0;
    for (const QString& text : texts) {
        for (const QString& needle : needles) {
            for (const FindOptions& options : optionSets) {
                const TextFinder finder(needle, options);
                QList<TextRange> expected;
                // Reference list: search forward from `from` to the text's end, record the hit,
                // restart one unit past its start. For "aaaa" and "aa" this gives {0,2}, {1,2},
                // {2,2}, and then the search from 3 finds nothing and ends the loop.
                for (qsizetype from = 0; from < text.size();) {
                    const auto hit = finder.find(text, {from, text.size() - from});
                    if (!hit)
                        break;
                    expected.append(*hit);
                    // Restarting at location + 1 rather than at the hit's end keeps overlapping
                    // hits and can put the next start inside a two-unit hit.
                    from = hit->location + 1;
                }
                hits += int(expected.size());
                EXPECT_EQ(finder.findChain(text), expected)
                    << text.toStdString() << " / " << needle.toStdString();
            }
        }
    }
    // Without a floor, a finder that never matched would give empty lists on both sides and pass.
    EXPECT_GT(hits, 40);
}
