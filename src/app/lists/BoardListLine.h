#pragma once

// One line of a board list block (the machine-readable section of the service's forum list,
// board list and all-board list pages), read as the line kinds are tested in order: a forum
// start "[" go command "]", "caption=", "url=", "welcome=", "BBSINI=", "del:", then a board
// line after an optional "skip:". Tags and board type prefixes match in any letter case, the
// skip characters (white space with the ideographic space, line breaks) in front of each
// token do not count, and a tag whose value is empty does not count as that tag.

#include <QString>
#include <QStringView>

namespace tavrel {

class ServiceConfiguration;

struct BoardListLine
{
    enum class Kind
    {
        Other,
        Forum,   // value: the go command
        Caption, // value: the forum's name
        Url,     // value: the forum's top page URL
        Welcome,
        BbsIni, // value: the forum's board-list page URL
        Del,
        Board, // value: the board ID; name: the board name (possibly empty); type: its prefix
    };
    // The board type prefixes, in the order of boardTypePrefix().
    enum class BoardType
    {
        Open,
        SemiOpen,
        Close,
        SemiOpenF,
        CloseF,
        NS,
        NS1,
        NS2,
        NO,
        NO1,
        NO2,
        NF,
        NF1,
        NF2,
        Open1,
        SemiOpen1,
        Close1,
        Open2,
        Count,
    };

    Kind kind = Kind::Other;
    QString value;
    QString name;
    BoardType type = BoardType::Open;

    static BoardListLine read(QStringView line);

    // The prefix as the pages write it ("OPEN:").
    static QStringView boardTypePrefix(BoardType type);
    // The board server base URL a board of this type is read from.
    static QString baseUrl(BoardType type, const ServiceConfiguration& configuration);
};

} // namespace tavrel
