// Template expansion: every placeholder, the special-day greetings, the honorific form, and
// values that hold placeholders themselves.

#include "app/compose/MessageTemplateExpander.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

// An expander at a fixed local time whose localized texts show their keys.
MessageTemplateExpander expanderAt(const QDateTime& now)
{
    // The localized texts come back in angle brackets, so each result shows the key the expander
    // asked for, such as <JMonth3> for March.
    return MessageTemplateExpander({
        [now] { return now; },
        [](QStringView key) -> QString { return u'<' + key.toString() + u'>'; },
        [] {
            return WriterDetails{u"ねこ"_s, u"neko@example.com"_s, u"http://neko.example.com/"_s};
        },
    });
}

// 2004-03-05 was a Friday, so week-day keys end in 5; at 07:08:09 the hour is 07 both ways and the
// greeting key ends in 7.
const QDateTime kFriday(QDate(2004, 3, 5), QTime(7, 8, 9));
// Title, sender name and message number, in that order.
const TemplateMessage kMessage{u"Topic"_s, u"Taro"_s, u"42"_s};
// Forum name, board name and board ID.
const TemplateForum kForum{u"Cats"_s, u"Kittens"_s, u"FCAT_B001"_s};

} // namespace

TEST(MessageTemplate, EveryPlaceholderHasItsValue)
{
    const struct
    {
        QString placeholder;
        QString value;
    } cases[] = {
        {u"%YEAR"_s, u"2004"_s},
        {u"%MONTH"_s, u"03"_s},
        {u"%DAY"_s, u"05"_s},
        {u"%HOUR24"_s, u"07"_s},
        {u"%HOUR12"_s, u"07"_s},
        {u"%MIN"_s, u"08"_s},
        {u"%SEC"_s, u"09"_s},
        {u"%JMONTH"_s, u"<JMonth3>"_s},
        {u"%EMONTH"_s, u"March"_s},
        {u"%EABRMONTH"_s, u"Mar"_s},
        {u"%JWEEK"_s, u"<JWeek5>"_s},
        {u"%EWEEK"_s, u"Friday"_s},
        {u"%EABRWEEK"_s, u"Fri"_s},
        {u"%AMPM"_s, u"AM"_s},
        {u"%GREETING"_s, u"<EGreeting7>"_s},
        {u"%JGREETING"_s, u"<JGreeting7>"_s},
        {u"%TITLE"_s, u"Topic"_s},
        {u"%NAME"_s, u"Taro"_s},
        {u"%NUMBER"_s, u"42"_s},
        {u"%MYHANDLE"_s, u"ねこ"_s},
        {u"%MYMAIL"_s, u"neko@example.com"_s},
        {u"%MYLINK"_s, u"http://neko.example.com/"_s},
        {u"%FORUM"_s, u"Cats"_s},
        {u"%BOARD"_s, u"Kittens"_s},
        {u"%IDBOARD"_s, u"FCAT_B001"_s},
        {u"%KEISYONAME"_s, u"Taro"_s},
    };
    // The count check makes the table cover every placeholder, so a placeholder added without a
    // case fails here.
    ASSERT_EQ(std::size(cases), size_t(MessageTemplateExpander::placeholderCount));
    const MessageTemplateExpander expander = expanderAt(kFriday);
    for (int i = 0; i < MessageTemplateExpander::placeholderCount; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.placeholder.toStdString());
        // Table order, as the placeholder menus insert them.
        EXPECT_EQ(MessageTemplateExpander::placeholder(i), c.placeholder);
        // The brackets show that the text around a placeholder is kept as it is.
        EXPECT_EQ(expander.recognizeTemplatePattern(QString(u"[" + c.placeholder + u"]"), kMessage, kForum),
                  u"[" + c.value + u"]");
        // Twice in one text, both replaced.
        EXPECT_EQ(expander.recognizeTemplatePattern(QString(c.placeholder + u' ' + c.placeholder), kMessage,
                                                    kForum),
                  c.value + u' ' + c.value);
    }
    // The longer names are not taken for the shorter ones they resemble.
    EXPECT_EQ(expander.recognizeTemplatePattern(u"%MONTH/%JMONTH %GREETING/%JGREETING %NAME/%KEISYONAME",
                                                kMessage, kForum),
              u"03/<JMonth3> <EGreeting7>/<JGreeting7> Taro/Taro"_s);
}

TEST(MessageTemplate, TextWithoutPlaceholdersAndMissingKeys)
{
    const MessageTemplateExpander expander = expanderAt(kFriday);
    // Text with no known placeholder is returned as given, including lone "%" signs and lower-case
    // names.
    for (const QString& text : {QString(), u"plain text, 100% sure"_s, u"%%%"_s, u"%year %Y %"_s})
        EXPECT_EQ(expander.recognizeTemplatePattern(text, kMessage, kForum), text);
    // No message selected, no board: the keys expand to nothing.
    EXPECT_EQ(expander.recognizeTemplatePattern(u"[%TITLE|%NAME|%NUMBER|%FORUM|%BOARD|%IDBOARD|%KEISYONAME]",
                                                TemplateMessage::from(nullptr), TemplateForum::from(nullptr)),
              u"[||||||]"_s);
}

TEST(MessageTemplate, HoursAndSpecialDays)
{
    const struct
    {
        QDateTime now;
        // The five fields, in that order, for each time in the table.
        QString expected; // of "%HOUR24 %HOUR12 %AMPM %GREETING %JGREETING"
    } cases[] = {
        {QDateTime(QDate(2004, 3, 5), QTime(0, 0)), u"00 12 AM <EGreeting0> <JGreeting0>"_s},
        {QDateTime(QDate(2004, 3, 5), QTime(12, 30)), u"12 12 PM <EGreeting12> <JGreeting12>"_s},
        {QDateTime(QDate(2004, 3, 5), QTime(23, 59)), u"23 11 PM <EGreeting23> <JGreeting23>"_s},
        {QDateTime(QDate(2004, 12, 23), QTime(10, 0)), u"10 10 AM <EGreeting10> <JGreeting10>"_s},
        {QDateTime(QDate(2004, 12, 24), QTime(10, 0)), u"10 10 AM <EGreetingXmas> <JGreetingXmas>"_s},
        {QDateTime(QDate(2004, 12, 25), QTime(10, 0)), u"10 10 AM <EGreetingXmas> <JGreetingXmas>"_s},
        {QDateTime(QDate(2004, 12, 26), QTime(10, 0)), u"10 10 AM <EGreeting10> <JGreeting10>"_s},
        {QDateTime(QDate(2005, 1, 1), QTime(18, 0)), u"18 06 PM <EGreetingNewYear> <JGreetingNewYear>"_s},
        {QDateTime(QDate(2005, 1, 3), QTime(18, 0)), u"18 06 PM <EGreetingNewYear> <JGreetingNewYear>"_s},
        {QDateTime(QDate(2005, 1, 4), QTime(18, 0)), u"18 06 PM <EGreeting18> <JGreeting18>"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        // Midnight gives 12 AM, and 12:30 gives 12 PM. December 24 and 25 use the Xmas greeting,
        // and January 1 to 3 use the New Year one. The days just outside those ranges fall back to
        // the hour's greeting.
        EXPECT_EQ(expanderAt(c.now).recognizeTemplatePattern(u"%HOUR24 %HOUR12 %AMPM %GREETING %JGREETING",
                                                             kMessage, kForum),
                  c.expected);
    }
    // Sunday is week day 0.
    EXPECT_EQ(expanderAt(QDateTime(QDate(2004, 3, 7), QTime(9, 0)))
                  .recognizeTemplatePattern(u"%JWEEK %EWEEK %EABRWEEK", kMessage, kForum),
              u"<JWeek0> Sunday Sun"_s);
}

// TITLE is added to the name unless the name already ends with one of the EXCEPT strings.
// "Taro-sama" ends with "-sama", so nothing is added.
TEST(MessageTemplate, HonorificWithExceptions)
{
    const MessageTemplateExpander expander = expanderAt(kFriday);
    const struct
    {
        QString name;
        QString text;
        QString expected;
    } cases[] = {
        {u"Taro"_s, u"%KEISYONAME(TITLE:\"-san\",EXCEPT:\"-san\",\"-sama\")!"_s, u"Taro-san!"_s},
        {u"Taro-sama"_s, u"%KEISYONAME(TITLE:\"-san\",EXCEPT:\"-san\",\"-sama\")!"_s, u"Taro-sama!"_s},
        {u"Taro-san"_s, u"%KEISYONAME(TITLE:\"-san\",EXCEPT:\"-san\",\"-sama\")!"_s, u"Taro-san!"_s},
        // Letter case of the words, blanks before the parenthesis and inside it.
        {u"花子"_s, u"%KEISYONAME  ( title:\"さん\" , except:\"様\" : \"さん\" )"_s, u"花子さん"_s},
        {u"花子様"_s, u"%KEISYONAME(TITLE:\"さん\",EXCEPT:\"様\")"_s, u"花子様"_s},
        // An exception longer than the name does not match; empty exceptions are skipped.
        {u"様"_s, u"%KEISYONAME(TITLE:\"さん\",EXCEPT:\"\",\"殿様\")"_s, u"様さん"_s},
        // The full form of the menu gives the bare name.
        {u"Taro"_s, MessageTemplateExpander::placeholderMenuItem(26) + u'.', u"Taro."_s},
        // EXCEPT without TITLE: no honorific.
        {u"Taro"_s, u"%KEISYONAME(EXCEPT:\"x\")"_s, u"Taro"_s},
        // No closing quote after TITLE: no honorific.
        {u"Taro"_s, u"%KEISYONAME(TITLE:\"-san)"_s, u"Taro"_s},
        // No parentheses, or no closing one: the bare name, the rest stays.
        {u"Taro"_s, u"%KEISYONAME desu"_s, u"Taro desu"_s},
        {u"Taro"_s, u"%KEISYONAME(TITLE:\"-san\""_s, u"Taro(TITLE:\"-san\""_s},
        // The argument ends at the first closing parenthesis.
        {u"Taro"_s, u"%KEISYONAME(TITLE:\"-san\"))"_s, u"Taro-san)"_s},
        // The honorific's own text is not searched for EXCEPT.
        {u"Taro"_s, u"%KEISYONAME(TITLE:\" except\")"_s, u"Taro except"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each case changes only the sender name, and the template text carries the honorific
        // rules.
        EXPECT_EQ(expander.recognizeTemplatePattern(c.text, {u"T"_s, c.name, u"1"_s}, kForum), c.expected);
    }
}

// Expansion is a single pass over the template, so a value is copied in as text and never searched
// for placeholders.
TEST(MessageTemplate, InsertedValuesAreNeverExpandedAgain)
{
    const MessageTemplateExpander expander = expanderAt(kFriday);
    const struct
    {
        TemplateMessage message;
        QString text;
        QString expected;
    } cases[] = {
        {{u"t"_s, u"%NAME"_s, u"1"_s}, u"%NAME and %NAME"_s, u"%NAME and %NAME"_s},
        {{u"%TITLE%TITLE"_s, u"n"_s, u"1"_s}, u"%TITLE"_s, u"%TITLE%TITLE"_s},
        {{u"About %NAME in %YEAR"_s, u"Bob"_s, u"1"_s},
         u"%TITLE by %NAME"_s,
         u"About %NAME in %YEAR by Bob"_s},
        {{u"t"_s, u"%KEISYONAME(TITLE:\"x\")"_s, u"1"_s},
         u"%KEISYONAME(TITLE:\"-san\")"_s,
         u"%KEISYONAME(TITLE:\"x\")-san"_s},
        // A value ending in "%" does not join the template text after it into a placeholder.
        {{u"100%"_s, u"n"_s, u"1"_s}, u"%TITLENAME"_s, u"100%NAME"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(expander.recognizeTemplatePattern(c.text, c.message, kForum), c.expected);
    }
}

TEST(MessageTemplate, PlaceholderMenuAndSamples)
{
    // Menu item 0 and item 27 are empty. Items 1 to 25 are the placeholders one place down from
    // placeholder(i), and item 26 is the full %KEISYONAME form.
    EXPECT_EQ(MessageTemplateExpander::placeholderMenuItem(0), QString());
    EXPECT_EQ(MessageTemplateExpander::placeholderMenuItem(1), u"%YEAR"_s);
    EXPECT_EQ(MessageTemplateExpander::placeholderMenuItem(25), u"%IDBOARD"_s);
    EXPECT_EQ(MessageTemplateExpander::placeholderMenuItem(26),
              u"%KEISYONAME(TITLE:\"\",EXCEPT:\"\",\"\")"_s);
    EXPECT_EQ(MessageTemplateExpander::placeholderMenuItem(27), QString());
    // The sample dictionaries give marked sample values for the message and the board.
    EXPECT_EQ(expanderAt(kFriday).recognizeTemplatePattern(u"%TITLE %NAME %NUMBER %FORUM %IDBOARD %BOARD",
                                                           MessageTemplateExpander::sampleDictionary(),
                                                           MessageTemplateExpander::sampleForumDictionary()),
              u"<<Title>> <<Name>> 123 <<Forum Name>> FORUM_B001 <<Board Name>>"_s);
}
