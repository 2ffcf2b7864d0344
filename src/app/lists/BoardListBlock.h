#pragma once

// The board list blocks of a saved list page: the text between "<!--CM_FREEBOARD_START" and
// the next "CM_FREEBOARD_END-->" (markers in any letter case), and its lines. Lines are the
// runs up to a carriage return or line feed; leading skip characters are passed over and
// empty lines do not count.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrel {

class BoardListBlock
{
public:
    static constexpr QStringView kStart = u"<!--CM_FREEBOARD_START";
    static constexpr QStringView kEnd = u"CM_FREEBOARD_END-->";

    // The first complete block of the page; nothing when either marker is missing.
    static std::optional<QStringView> first(QStringView page);
    // Every complete block of the page, in order.
    static QList<QStringView> all(QStringView page);
    // The block's lines, each without its line break and leading skip characters.
    static QList<QStringView> lines(QStringView block);
};

} // namespace tavrel
