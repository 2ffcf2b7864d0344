/*
 * Loads a JSON scenario into a ForumState and a SessionStore: members, forums, optionally
 * generated forums, boards with written or generated messages, and MyDesk messages. read walks the
 * top-level arrays in that order under the state's lock, because later sections refer to earlier
 * ones. Boards need their forum, and board messages and MyDesk recipients need members. Reading
 * stops at the first error; fail records it prefixed with the place being read, such as boards[3],
 * and read hands it to the caller. Missing values take defaults, and dates are counted back from
 * the now given to the constructor.
 */
#include "ScenarioReader.h"

#include "ForumGenerator.h"
#include "HtmlPage.h"
#include "JapanTime.h"
#include "MessageGenerator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace tavrel::forumsim {

namespace {

// Returns the fallback when the key is absent or holds a non-string, so a number such as 5 given
// for a title counts as missing.
QString text(const QJsonObject& object, const char16_t* key, const QString& fallback = QString())
{
    const QJsonValue value = object.value(QString::fromUtf16(key));
    return value.isString() ? value.toString() : fallback;
}

bool isColour(const QString& value)
{
    // Accepts exactly six hex digits with no leading #: FFFFF5 passes, while #FFFFF5 and FFF fail.
    const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return pattern.match(value).hasMatch();
}

} // namespace

ScenarioReader::ScenarioReader(const ServiceConfiguration& configuration, const QDateTime& now)
    : m_configuration(configuration)
    , m_now(now)
{}

// CRLF becomes LF, each line is escaped, and the lines are joined with <br> and a newline, so
// "one\r\ntwo" becomes "one<br>\ntwo". A lone CR is left in place.
QString ScenarioReader::plainToMarkup(const QString& text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalized.split(u'\n');
    for (QString& line : lines)
        line = HtmlPage::escape(line);
    return lines.join(QStringLiteral("<br>\n"));
}

bool ScenarioReader::isSafeIdentifier(const QString& id)
{
    // Accepts one to 64 characters: the first is a letter, digit or underscore, and the rest may
    // also be hyphens. TAV00001 and a-b pass; -a and the empty string fail.
    const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]{0,63}$"));
    return pattern.match(id).hasMatch();
}

bool ScenarioReader::fail(const QString& message)
{
    // Always returns false, so readers can write return fail(...). m_where, set by read's loop,
    // prefixes the message.
    m_error = m_where.isEmpty() ? message : m_where + QStringLiteral(": ") + message;
    return false;
}

bool ScenarioReader::read(const QByteArray& json, ForumState& state, SessionStore& sessions, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A parse error or a non-object root sets ok to false, so every later each loop runs zero
    // times and nothing is added.
    bool ok = true;
    if (parseError.error != QJsonParseError::NoError) {
        ok = fail(QStringLiteral("not JSON (%1 at offset %2)")
                      .arg(parseError.errorString(), QString::number(parseError.offset)));
    } else if (!document.isObject()) {
        ok = fail(QStringLiteral("the scenario must be a JSON object"));
    }
    // document.object() gives an empty object when the root is not an object.
    const QJsonObject root = document.object();
    // Reads one top-level array. A missing key or a non-array value gives an empty array. The loop
    // ends at the first item that fails, including an item that is not an object.
    const auto each = [&](const char16_t* key, auto&& readOne) {
        const QJsonArray items = root.value(QString::fromUtf16(key)).toArray();
        for (qsizetype i = 0; ok && i < items.size(); ++i) {
            m_where = QStringLiteral("%1[%2]").arg(QString::fromUtf16(key), QString::number(i));
            ok = items.at(i).isObject() ? readOne(items.at(i).toObject())
                                        : fail(QStringLiteral("not an object"));
        }
    };
    // The lock is held across all sections, including the forum generator and the session
    // lifetime.
    auto lock = state.lock();
    each(u"members", [&](const QJsonObject& o) { return readMember(o, state); });
    each(u"forums", [&](const QJsonObject& o) { return readForum(o, state); });
    // Generated forums come after the written ones and before boards, so boards may name either
    // kind of forum.
    if (ok && root.contains(QStringLiteral("generatedForums")))
        ForumGenerator::generate(
            ForumGenerator::Options::fromJson(root.value(QStringLiteral("generatedForums")).toObject()),
            state);
    each(u"boards", [&](const QJsonObject& o) { return readBoard(o, state); });
    each(u"mydesk", [&](const QJsonObject& o) { return readMyDesk(o, state); });
    // A missing sessionLifetimeSeconds sets a lifetime of 0.
    if (ok)
        sessions.setLifetime(root.value(QStringLiteral("sessionLifetimeSeconds")).toInt(0));
    if (!ok)
        *error = m_error;
    return ok;
}

bool ScenarioReader::readMember(const QJsonObject& object, ForumState& state)
{
    // The member fields come in the order id, password, name, email, and any missing one is empty.
    Member member{text(object, u"id"), text(object, u"password"), text(object, u"name"),
                  text(object, u"email")};
    // IDs are unique among members, and a member without a name is shown by its ID.
    if (!isSafeIdentifier(member.id) || state.member(member.id))
        return fail(QStringLiteral("missing, unsafe or repeated id"));
    if (member.password.isEmpty())
        return fail(QStringLiteral("a member needs a password"));
    if (member.name.isEmpty())
        member.name = member.id;
    state.addMember(member);
    return true;
}

bool ScenarioReader::readForum(const QJsonObject& object, ForumState& state)
{
    Forum forum;
    forum.id = text(object, u"id");
    forum.name = text(object, u"name", forum.id);
    forum.welcome = text(object, u"welcome");
    // topPage and boardListUrl default to true, and malformedListLines defaults to false.
    forum.hasTopPage = object.value(QStringLiteral("topPage")).toBool(true);
    forum.hasBoardListUrl = object.value(QStringLiteral("boardListUrl")).toBool(true);
    forum.malformedListLines = object.value(QStringLiteral("malformedListLines")).toBool(false);
    // A given boardListAt replaces the forum's default set. Each entry must be an integer from 0
    // to 3; a non-integer reads as -1 and fails.
    if (object.contains(QStringLiteral("boardListAt"))) {
        forum.boardListAt.clear();
        for (const QJsonValue& attempt : object.value(QStringLiteral("boardListAt")).toArray()) {
            if (attempt.toInt(-1) < 0 || attempt.toInt(-1) > 3)
                return fail(QStringLiteral("boardListAt holds attempts 0 to 3"));
            forum.boardListAt.insert(attempt.toInt());
        }
    }
    // Member entries that are not strings become empty IDs.
    for (const QJsonValue& member : object.value(QStringLiteral("members")).toArray())
        forum.memberIds.append(member.toString());
    // The ID is checked after the other fields are read, but still before the forum is added.
    if (!isSafeIdentifier(forum.id) || state.forum(forum.id))
        return fail(QStringLiteral("missing, unsafe or repeated id"));
    state.addForum(forum);
    return true;
}

bool ScenarioReader::readBoard(const QJsonObject& object, ForumState& state)
{
    BoardSettings settings;
    settings.id = text(object, u"id");
    settings.forumId = text(object, u"forum");
    // Board IDs are unique across all forums, not just within one.
    if (!isSafeIdentifier(settings.id) || state.board(settings.id))
        return fail(QStringLiteral("missing, unsafe or repeated id"));
    if (!state.forum(settings.forumId))
        return fail(QStringLiteral("unknown forum \"%1\"").arg(settings.forumId));
    // The kind defaults to OPEN, and an unknown prefix fails with the list of known ones.
    const auto kind = BoardKind::fromPrefix(text(object, u"kind", QStringLiteral("OPEN")));
    if (!kind)
        return fail(
            QStringLiteral("unknown kind; one of %1").arg(BoardKind::prefixes().join(QStringLiteral(", "))));
    settings.kind = *kind;
    settings.title = text(object, u"title", settings.id);
    settings.explanation = text(object, u"explanation");
    // The defaults apply only when colors is absent or not an object. A given object that leaves
    // out a key leaves that colour empty, which is allowed.
    const QJsonObject colours =
        object.value(QStringLiteral("colors"))
            .toObject(QJsonObject{{QStringLiteral("bgcolor"), QStringLiteral("FFFFF5")},
                                  {QStringLiteral("text"), QStringLiteral("333333")},
                                  {QStringLiteral("link"), QStringLiteral("0033CC")},
                                  {QStringLiteral("vlink"), QStringLiteral("663399")},
                                  {QStringLiteral("alink"), QStringLiteral("CC0000")}});
    QString* targets[] = {&settings.bgColor, &settings.textColor, &settings.linkColor, &settings.vlinkColor,
                          &settings.alinkColor};
    const char16_t* names[] = {u"bgcolor", u"text", u"link", u"vlink", u"alink"};
    // Fills the five colour fields in step with names, and any non-empty value must pass isColour.
    for (int i = 0; i < 5; ++i) {
        *targets[i] = text(colours, names[i]);
        if (!targets[i]->isEmpty() && !isColour(*targets[i]))
            return fail(
                QStringLiteral("colour %1 is not six hexadecimal digits").arg(QString::fromUtf16(names[i])));
    }
    // The charset is matched without regard to case and defaults to Shift_JIS.
    const QString charset = text(object, u"charset", QStringLiteral("Shift_JIS")).toLower();
    if (charset != u"shift_jis" && charset != u"iso-2022-jp")
        return fail(QStringLiteral("charset is Shift_JIS or iso-2022-jp"));
    settings.charset = charset == u"iso-2022-jp" ? Charset::ISO2022JP : Charset::ShiftJIS;
    settings.password = text(object, u"password");
    settings.wrAdd = text(object, u"wrAdd");
    if (!settings.wrAdd.isEmpty() && !isSafeIdentifier(settings.wrAdd))
        return fail(QStringLiteral("wrAdd must be letters and digits"));
    settings.relativeLinks = object.value(QStringLiteral("relativeLinks")).toBool(false);
    const QString listing = text(object, u"listing", QStringLiteral("normal"));
    const QStringList listings = {QStringLiteral("normal"), QStringLiteral("skip"), QStringLiteral("deleted"),
                                  QStringLiteral("hidden")};
    if (!listings.contains(listing))
        return fail(QStringLiteral("listing is one of %1").arg(listings.join(QStringLiteral(", "))));
    // indexOf gives 0 for normal up to 3 for hidden, and the cast takes that index as the Listing
    // value, so this list must keep the enum's order.
    settings.listing = BoardSettings::Listing(listings.indexOf(listing));
    // The board enters the state before its messages are read.
    Board& board = state.addBoard(settings);
    return readBoardMessages(object, board, state);
}

bool ScenarioReader::readBoardMessages(const QJsonObject& object, Board& board, const ForumState& state)
{
    // firstNumber, which defaults to 1, sets where numbering starts before any message is added.
    board.skipNumbersTo(object.value(QStringLiteral("firstNumber")).toInt(1));
    const QJsonObject generate = object.value(QStringLiteral("generate")).toObject();
    const QJsonArray written = object.value(QStringLiteral("messages")).toArray();
    // Generated messages end endMinutesAgo minutes before now (default 60, at least 1) and start
    // spanHours hours before that (default 72, at least 1). count is clamped to the range 0 to
    // 5000, and seed defaults to 1.
    const QDateTime generatedEnd =
        m_now.addSecs(-60 * qMax(1, generate.value(QStringLiteral("endMinutesAgo")).toInt(60)));
    const int count = qBound(0, generate.value(QStringLiteral("count")).toInt(0), 5000);
    if (count > 0) {
        const BoardKind& kind = board.settings().kind;
        MessageGenerator::Options options{
            text(generate, u"topic"), !kind.isOldStyle() && !kind.isSecure(), !kind.isOldStyle(),
            QStringLiteral("http://") + m_configuration.forumHost() + QStringLiteral("/img/")};
        MessageGenerator generator(quint32(generate.value(QStringLiteral("seed")).toInt(1)), state.members(),
                                   options);
        const QDateTime from =
            generatedEnd.addSecs(-3600 * qMax(1, generate.value(QStringLiteral("spanHours")).toInt(72)));
        // Generated messages are numbered on from the board's last number and come before the
        // written ones.
        for (BoardMessage& message :
             generator.generate(count, from, generatedEnd, board.lastNumber() + 1, {}))
            board.append(message);
    }
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QJsonObject item = written.at(i).toObject();
        // Written messages without a date are spread evenly between the generated end and now.
        // With the default 60 minutes and three messages the step is 3600/4 = 900 seconds, giving
        // 45, 30 and 15 minutes ago. The step never drops below 60 seconds.
        const qint64 step = qMax<qint64>(60, generatedEnd.secsTo(m_now) / (written.size() + 1));
        const auto date = dateOf(item, generatedEnd.addSecs(step * (i + 1)));
        if (!date)
            return fail(QStringLiteral("messages[%1]: date is \"yyyy-MM-dd HH:mm\"").arg(i));
        BoardMessage message;
        message.comment = item.value(QStringLiteral("comment")).toInt(0);
        message.title = plainToMarkup(text(item, u"title", QStringLiteral("(無題)")));
        message.memberId = text(item, u"member");
        // A message may have no member. A named member must exist, and it supplies the default
        // name.
        const Member* member = state.member(message.memberId);
        if (!message.memberId.isEmpty() && !member)
            return fail(QStringLiteral("messages[%1]: unknown member \"%2\"")
                            .arg(QString::number(i), message.memberId));
        message.name = plainToMarkup(text(item, u"name", member ? member->name : QStringLiteral("ななし")));
        message.email = text(item, u"email");
        // With html set to true the body is kept as written; otherwise it goes through
        // plainToMarkup, as the title and name do. email, link and image stay raw.
        message.body = item.value(QStringLiteral("html")).toBool(false) ? text(item, u"body")
                                                                        : plainToMarkup(text(item, u"body"));
        message.link = text(item, u"link");
        message.image = text(item, u"image");
        message.date = *date;
        board.append(message);
    }
    return true;
}

// A date key wins over minutesAgo and must parse as yyyy-MM-dd HH:mm, or the caller fails.
// minutesAgo counts back from now, with a non-integer reading as 0. With neither key, the fallback
// is used.
std::optional<QDateTime> ScenarioReader::dateOf(const QJsonObject& object, const QDateTime& fallback)
{
    if (object.contains(QStringLiteral("date")))
        return JapanTime::parse(text(object, u"date"));
    if (object.contains(QStringLiteral("minutesAgo")))
        return m_now.addSecs(-60 * object.value(QStringLiteral("minutesAgo")).toInt(0));
    return fallback;
}

bool ScenarioReader::readMyDesk(const QJsonObject& object, ForumState& state)
{
    MyDeskMessage message;
    message.toId = text(object, u"to");
    message.fromId = text(object, u"from");
    // The recipient must be a member, but the sender only needs a safe ID, so messages may come
    // from outside the member list. The sender's name falls back to the member's name, then to the
    // ID.
    if (!state.member(message.toId))
        return fail(QStringLiteral("unknown recipient \"%1\"").arg(message.toId));
    if (!isSafeIdentifier(message.fromId))
        return fail(QStringLiteral("missing or unsafe sender"));
    const Member* sender = state.member(message.fromId);
    message.fromName = text(object, u"fromName", sender ? sender->name : message.fromId);
    message.text = text(object, u"text");
    message.read = object.value(QStringLiteral("read")).toBool(false);
    // Without a date the message is dated one hour before now, and an empty text also fails.
    const auto date = dateOf(object, m_now.addSecs(-3600));
    if (!date || message.text.isEmpty())
        return fail(QStringLiteral("a MyDesk message needs a text and a valid date"));
    message.date = *date;
    state.deliver(message);
    return true;
}

} // namespace tavrel::forumsim
