#pragma once

// A saved list page (forum list, forum board list, all-board list) as text: the bytes are
// decoded with the character set the page declares or shows (Shift_JIS unless ISO-2022-JP).
// A page with a few undecodable bytes is not lost: it is then decoded line by line and
// only the lines that do not decode are left out.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tavrel {

class BoardListPage
{
public:
    static QString decode(QByteArrayView bytes);
    // The file's text; nothing when it cannot be read.
    static std::optional<QString> read(const QString& path);
};

} // namespace tavrel
