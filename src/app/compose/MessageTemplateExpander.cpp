/*
 * Expands template placeholders in one left-to-right pass. A fixed table of placeholder strings,
 * indexed by the Placeholder enum, is matched at each percent sign. All plain values are computed
 * once per call from the injected clock, text source and writer source, while %KEISYONAME is
 * parsed separately because it carries an argument. The enum order must match the table order,
 * since values and menu items are looked up by the same index.
 */
#include "MessageTemplateExpander.h"

#include "store/BoardLogHeader.h"
#include "store/MessageRecord.h"
#include "store/Preferences.h"
#include "text/TextScanner.h"
#include "uitexts/UiTexts.h"

#include <QLocale>
#include <QStringList>

#include <array>

namespace tavrel {

namespace {

enum Placeholder
{
    Year,
    Month,
    Day,
    Hour24,
    Hour12,
    Min,
    Sec,
    JMonth,
    EMonth,
    EAbrMonth,
    JWeek,
    EWeek,
    EAbrWeek,
    AmPm,
    Greeting,
    JGreeting,
    Title,
    Name,
    Number,
    MyHandle,
    MyMail,
    MyLink,
    Forum,
    Board,
    IdBoard,
    KeisyoName,
};

// Order must match the Placeholder enum; the size is fixed by placeholderCount, so adding an entry
// means changing that count too.
constexpr std::array<QStringView, MessageTemplateExpander::placeholderCount> kPlaceholders = {
    u"%YEAR",     u"%MONTH",     u"%DAY",       u"%HOUR24",  u"%HOUR12",     u"%MIN",      u"%SEC",
    u"%JMONTH",   u"%EMONTH",    u"%EABRMONTH", u"%JWEEK",   u"%EWEEK",      u"%EABRWEEK", u"%AMPM",
    u"%GREETING", u"%JGREETING", u"%TITLE",     u"%NAME",    u"%NUMBER",     u"%MYHANDLE", u"%MYMAIL",
    u"%MYLINK",   u"%FORUM",     u"%BOARD",     u"%IDBOARD", u"%KEISYONAME",
};

// The placeholder that begins at `position`, or -1. No placeholder is the beginning of
// another, so at most one matches.
int placeholderAt(QStringView text, qsizetype position)
{
    const QStringView rest = text.sliced(position);
    for (int i = 0; i < int(kPlaceholders.size()); ++i) {
        if (rest.startsWith(kPlaceholders[i]))
            return i;
    }
    return -1;
}

QString twoDigits(int value)
{
    // Zero-pads to at least two digits: 7 becomes "07", and larger values are not cut.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

std::array<QString, MessageTemplateExpander::placeholderCount>
values(const QDateTime& now, const MessageTemplateExpander::Sources& sources, const TemplateMessage& message,
       const TemplateForum& forum)
{
    const QLocale english = QLocale::c();
    const QDate date = now.date();
    const QTime time = now.time();
    // Qt numbers Monday 1 to Sunday 7; modulo 7 maps Sunday to 0 for the "JWeek" keys, while the
    // English names keep Qt's numbering.
    const int weekday = date.dayOfWeek() % 7; // 0 = Sunday
    const int hour = time.hour();
    const auto text = [&](const QString& key) { return sources.text(key); };

    // Keys are chosen by hour: 14:05 looks up "EGreeting14".
    QString greeting = text(u"EGreeting" + QString::number(hour));
    QString jGreeting = text(u"JGreeting" + QString::number(hour));
    // December 24–25 and January 1–3 replace the hourly greetings in both languages.
    if (date.month() == 12 && (date.day() == 24 || date.day() == 25)) {
        greeting = text(QStringLiteral("EGreetingXmas"));
        jGreeting = text(QStringLiteral("JGreetingXmas"));
    } else if (date.month() == 1 && date.day() <= 3) {
        greeting = text(QStringLiteral("EGreetingNewYear"));
        jGreeting = text(QStringLiteral("JGreetingNewYear"));
    }
    const WriterDetails writer = sources.writer();

    std::array<QString, MessageTemplateExpander::placeholderCount> v;
    // The year is padded to four digits: 987 becomes "0987".
    v[Year] = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    v[Month] = twoDigits(date.month());
    v[Day] = twoDigits(date.day());
    v[Hour24] = twoDigits(hour);
    // Maps 0 to 12 and 13 to 1: (0+11)%12+1 = 12, (13+11)%12+1 = 1.
    v[Hour12] = twoDigits((hour + 11) % 12 + 1);
    v[Min] = twoDigits(time.minute());
    v[Sec] = twoDigits(time.second());
    v[JMonth] = text(u"JMonth" + QString::number(date.month()));
    v[EMonth] = english.monthName(date.month(), QLocale::LongFormat);
    v[EAbrMonth] = english.monthName(date.month(), QLocale::ShortFormat);
    v[JWeek] = text(u"JWeek" + QString::number(weekday));
    v[EWeek] = english.dayName(date.dayOfWeek(), QLocale::LongFormat);
    v[EAbrWeek] = english.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    v[AmPm] = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    v[Greeting] = greeting;
    v[JGreeting] = jGreeting;
    v[Title] = message.title;
    v[Name] = message.name;
    v[Number] = message.number;
    v[MyHandle] = writer.handleName;
    v[MyMail] = writer.eMailAddress;
    v[MyLink] = writer.linkSite;
    v[Forum] = forum.forumName;
    v[Board] = forum.boardName;
    v[IdBoard] = forum.forumID;
    // Holds the bare name; the form with the honorific is produced in the main loop instead.
    v[KeisyoName] = message.name;
    return v;
}

struct KeisyoForm
{
    QString value;
    // Where the text after the placeholder (and its argument, when well formed) begins.
    qsizetype end;
};

// "%KEISYONAME" at `start`, with its optional (TITLE:"...", EXCEPT:"...","...") argument.
KeisyoForm keisyoName(QStringView text, qsizetype start, const QString& name)
{
    const qsizetype afterName = start + kPlaceholders[KeisyoName].size();
    TextScanner scanner(text);
    scanner.setPosition(afterName);
    // Without a parenthesized argument and its closing parenthesis, the bare name is returned and
    // scanning resumes right after the placeholder, so the rest is copied as text.
    if (!scanner.scan(u"("))
        return {name, afterName};
    const qsizetype open = scanner.position();
    // The argument ends at the first ')' after the opening one, whether or not it is inside
    // quotes.
    const qsizetype close = text.indexOf(u')', open);
    if (close < 0)
        return {name, afterName};
    const QStringView argument = text.sliced(open, close - open);

    // The honorific: the text between TITLE:" and the next double quote, exactly as written.
    QString honorific;
    // EXCEPT is searched only after the honorific's closing quote, so the same word inside the
    // honorific is not mistaken for it.
    qsizetype exceptFrom = 0;
    TextScanner title(argument);
    if (title.scan(u"TITLE:\"")) {
        const qsizetype quote = argument.indexOf(u'"', title.position());
        if (quote >= 0) {
            honorific = argument.sliced(title.position(), quote - title.position()).toString();
            exceptFrom = quote + 1;
        }
    }

    // The endings after EXCEPT: every non-empty text in double quotes.
    QStringList endings;
    // Found in any letter case; the quotes after it are paired from here on, and a lone trailing
    // quote is ignored.
    const qsizetype except = argument.indexOf(u"EXCEPT", exceptFrom, Qt::CaseInsensitive);
    if (except >= 0) {
        qsizetype from = except + 6;
        while (true) {
            const qsizetype first = argument.indexOf(u'"', from);
            const qsizetype second = first < 0 ? -1 : argument.indexOf(u'"', first + 1);
            if (second < 0)
                break;
            // Empty quotes, as in the menu's default form, add no ending.
            if (second > first + 1)
                endings.append(argument.sliced(first + 1, second - first - 1).toString());
            from = second + 1;
        }
    }
    // With TITLE:"-san", name "X" gives "X-san"; with EXCEPT:"san" too, name "X-san" stays
    // "X-san".
    for (const QString& ending : endings) {
        if (name.endsWith(ending))
            return {name, close + 1};
    }
    return {name + honorific, close + 1};
}

} // namespace

TemplateMessage TemplateMessage::from(const MessageRecord* record)
{
    // A null record gives all-empty keys, so its placeholders expand to nothing.
    if (!record)
        return {};
    return {record->title(), record->name(), record->number()};
}

TemplateForum TemplateForum::from(const BoardLogHeader* header)
{
    if (!header)
        return {};
    return {header->forumName(), header->boardName(), header->forumID()};
}

WriterDetails WriterDetails::from(const Preferences& preferences)
{
    return {preferences.get(Pref::HandleName), preferences.get(Pref::EMailAddress),
            preferences.get(Pref::LinkSite)};
}

// Captures the preferences by reference, so the expander must not outlive them; the details are
// read afresh at each expansion.
MessageTemplateExpander::MessageTemplateExpander(const Preferences& preferences)
    : MessageTemplateExpander(Sources{
          [] { return QDateTime::currentDateTime(); },
          [](QStringView key) { return uiText(key); },
          [&preferences] { return WriterDetails::from(preferences); },
      })
{}

MessageTemplateExpander::MessageTemplateExpander(Sources sources)
    : m_sources(std::move(sources))
{}

QString MessageTemplateExpander::recognizeTemplatePattern(QStringView templateText,
                                                          const TemplateMessage& message,
                                                          const TemplateForum& forum) const
{
    // Without a percent sign nothing can match, so the clock and text sources are not consulted.
    if (!templateText.contains(u'%'))
        return templateText.toString();
    const auto v = values(m_sources.now(), m_sources, message, forum);
    QString expanded;
    expanded.reserve(templateText.size());
    qsizetype i = 0;
    while (i < templateText.size()) {
        const qsizetype percent = templateText.indexOf(u'%', i);
        if (percent < 0) {
            expanded += templateText.sliced(i);
            break;
        }
        expanded += templateText.sliced(i, percent - i);
        const int which = placeholderAt(templateText, percent);
        // An unmatched percent sign is copied and scanning moves one character on, so "%%YEAR"
        // yields "%" followed by the year.
        if (which < 0) {
            expanded += u'%';
            i = percent + 1;
        } else if (which == KeisyoName) {
            const KeisyoForm form = keisyoName(templateText, percent, message.name);
            expanded += form.value;
            i = form.end;
        } else {
            expanded += v[which];
            i = percent + kPlaceholders[which].size();
        }
    }
    return expanded;
}

QStringView MessageTemplateExpander::placeholder(int index)
{
    return index >= 0 && index < placeholderCount ? kPlaceholders[index] : QStringView();
}

QString MessageTemplateExpander::placeholderMenuItem(int item)
{
    // Checked first so the last item gets the argument form instead of the bare table entry.
    if (item == placeholderCount)
        return QStringLiteral("%KEISYONAME(TITLE:\"\",EXCEPT:\"\",\"\")");
    return placeholder(item - 1).toString();
}

TemplateMessage MessageTemplateExpander::sampleDictionary()
{
    return {QStringLiteral("<<Title>>"), QStringLiteral("<<Name>>"), QStringLiteral("123")};
}

TemplateForum MessageTemplateExpander::sampleForumDictionary()
{
    return {QStringLiteral("<<Forum Name>>"), QStringLiteral("<<Board Name>>"), QStringLiteral("FORUM_B001")};
}

} // namespace tavrel
