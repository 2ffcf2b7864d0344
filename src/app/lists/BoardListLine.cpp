/*
 * Classifies one board-list line and maps a board type to its prefix and its board server base
 * URL. Lines are tried in order: a bracketed forum go command, then the key tags, then the board
 * type prefixes of kTypes. kTypes backs all three jobs. Its row index is the BoardType value, so
 * read() turns a matched row into a type by position, and the other two functions look the row up
 * by type. Before any full scan, a tag or prefix is tried only if its first letter equals the
 * line's first non-skip letter, compared in lower case.
 */
#include "app/lists/BoardListLine.h"

#include "store/ServiceConfiguration.h"
#include "text/TextScanner.h"

#include <array>

namespace tavrel {

namespace {

using Type = BoardListLine::BoardType;

enum class Host
{
    A,
    B,
    C,
    D,
    E,
};

// One board type: the prefix the page writes, whether its URL uses https, which configured host
// serves it, and the path that follows the host.
struct TypeRow
{
    QStringView prefix;
    bool https;
    Host host;
    QStringView path;
};

constexpr QStringView kNew = u"/nbbin/nb_wrent/";
constexpr QStringView kNewSecure = u"/nbbin_s/nb_wrent/";
constexpr QStringView kOld = u"/mes/cf_wrent/";
constexpr QStringView kOldLimited = u"/mes_s/cf_wrent/";

// In the order of BoardListLine::BoardType. No prefix is the beginning of another.
constexpr std::array<TypeRow, size_t(Type::Count)> kTypes = {{
    {u"OPEN:", false, Host::A, kNew},
    {u"SEMIOPEN:", true, Host::A, kNew},
    {u"CLOSE:", true, Host::A, kNewSecure},
    {u"SEMIOPENF:", true, Host::A, kNew},
    {u"CLOSEF:", true, Host::A, kNewSecure},
    {u"NS:", false, Host::E, kOldLimited},
    {u"NS1:", false, Host::E, kOldLimited},
    {u"NS2:", false, Host::D, kOldLimited},
    {u"NO:", false, Host::E, kOld},
    {u"NO1:", false, Host::E, kOld},
    {u"NO2:", false, Host::D, kOld},
    {u"NF:", false, Host::E, kOld},
    {u"NF1:", false, Host::E, kOld},
    {u"NF2:", false, Host::D, kOld},
    {u"OPEN1:", false, Host::B, kNew},
    {u"SEMIOPEN1:", true, Host::B, kNew},
    {u"CLOSE1:", true, Host::B, kNewSecure},
    {u"OPEN2:", false, Host::C, kNew},
}};

// Tag values and board names stop at the first carriage return or line feed.
constexpr QStringView kLineEnd = u"\r\n";

// "tag" followed by a non-empty rest of the line.
bool readTag(QStringView line, QStringView tag, QString* value)
{
    TextScanner scanner(line);
    if (!scanner.scan(tag))
        return false;
    const auto rest = scanner.scanUpToAnyOf(kLineEnd);
    if (!rest)
        return false;
    *value = rest->toString();
    return true;
}

// Takes the text between the first "[" and the next "]" as the go command. The line fails when
// either bracket is missing, and anything after "]" is ignored.
bool readForum(QStringView line, QString* command)
{
    TextScanner scanner(line);
    if (!scanner.scan(u"["))
        return false;
    const auto inner = scanner.scanUpTo(u"]");
    if (!inner || !scanner.scan(u"]"))
        return false;
    *command = inner->toString();
    return true;
}

// The first character after the skip characters from `position`, in lower case; 0 at the end.
char16_t firstFrom(QStringView text, qsizetype position)
{
    while (position < text.size() && TextScanner::isSkip(text[position]))
        ++position;
    return position < text.size() ? text[position].toLower().unicode() : 0;
}

// Compares only the token's first character, in lower case. Callers use it to pass over candidates
// that cannot match before running a full scan.
bool startsLike(QStringView token, char16_t first)
{
    return QChar(token.front()).toLower().unicode() == first;
}

bool readBoard(TextScanner& scanner, BoardListLine* line)
{
    // Only prefixes that can match are tried: the line's first letter tells most apart.
    const char16_t first = firstFrom(scanner.text(), scanner.position());
    for (size_t i = 0; i < kTypes.size(); ++i) {
        if (!startsLike(kTypes[i].prefix, first))
            continue;
        // Saved so that a prefix with no ID after it can be undone.
        const qsizetype start = scanner.position();
        if (!scanner.scan(kTypes[i].prefix))
            continue;
        // The ID ends at a space, a tab or "#". For example, "OPEN:abc #Name" gives the ID "abc";
        // the loop below then passes over " #" and "Name" becomes the name.
        const auto id = scanner.scanUpToAnyOf(u" \t#");
        if (!id) {
            // A prefix without an ID: the line is not a board; no other prefix can match.
            scanner.setPosition(start);
            return false;
        }
        qsizetype at = scanner.position();
        const QStringView text = scanner.text();
        while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'#'))
            ++at;
        scanner.setPosition(at);
        line->kind = BoardListLine::Kind::Board;
        // The row index is the enum value, so the order of kTypes must match BoardType.
        line->type = Type(i);
        line->value = id->toString();
        // A board line with nothing after its ID still counts as a board, with an empty name.
        line->name = scanner.scanUpToAnyOf(kLineEnd).value_or(QStringView()).toString();
        return true;
    }
    return false;
}

} // namespace

BoardListLine BoardListLine::read(QStringView text)
{
    BoardListLine line;
    struct Tag
    {
        QStringView tag;
        Kind kind;
    };
    static constexpr Tag kTags[] = {{u"caption=", Kind::Caption},
                                    {u"url=", Kind::Url},
                                    {u"welcome=", Kind::Welcome},
                                    {u"BBSINI=", Kind::BbsIni},
                                    {u"del:", Kind::Del}};
    // Computed once and shared by the forum check and the tag checks below.
    const char16_t first = firstFrom(text, 0);
    if (first == u'[' && readForum(text, &line.value)) {
        line.kind = Kind::Forum;
        return line;
    }
    for (const Tag& tag : kTags) {
        if (startsLike(tag.tag, first) && readTag(text, tag.tag, &line.value)) {
            line.kind = tag.kind;
            return line;
        }
    }
    TextScanner scanner(text);
    // A line that starts with "s" may carry "skip:" before its prefix, as in "skip:OPEN:abc".
    // readBoard recomputes the first letter from the scanner's position, so the letter after
    // "skip:" picks which prefixes are tried.
    if (first == u's')
        scanner.scan(u"skip:");
    // A line that fits no kind comes back as a default line: Kind::Other, with an empty value and
    // name.
    if (!readBoard(scanner, &line))
        line = BoardListLine();
    return line;
}

QStringView BoardListLine::boardTypePrefix(BoardType type)
{
    // at() throws std::out_of_range for BoardType::Count, which has no row.
    return kTypes.at(size_t(type)).prefix;
}

QString BoardListLine::baseUrl(BoardType type, const ServiceConfiguration& configuration)
{
    const TypeRow& row = kTypes.at(size_t(type));
    QString host;
    // The row's Host chooses which configuration getter supplies the host name.
    switch (row.host) {
    case Host::A:
        host = configuration.boardHostA();
        break;
    case Host::B:
        host = configuration.boardHostB();
        break;
    case Host::C:
        host = configuration.boardHostC();
        break;
    case Host::D:
        host = configuration.boardHostD();
        break;
    case Host::E:
        host = configuration.boardHostE();
        break;
    }
    return (row.https ? u"https://" : u"http://") + host + row.path;
}

} // namespace tavrel
