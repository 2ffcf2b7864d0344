#pragma once

// What a saved answer to a board page request holds, read before it is kept for the log
// cutting: the password form of a protected board (the service answers a wrong or missing
// board password with it, status 200), and the message numbers of a real page. The markers
// and numbers are ASCII in every encoding the service uses (no Shift_JIS trail byte is below
// 0x40), so the bytes are read one to one as characters.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavrel {

class BoardPageAnswer
{
public:
    // True when the page holds the board password form's field ("b_passwd").
    static bool asksForBoardPassword(const QByteArray& page);
    // The message numbers of the page, in page order.
    static QList<int> messageNumbers(const QByteArray& page);
    // The contents of the file at `path`; empty when it cannot be read.
    static QByteArray read(const QString& path);
};

} // namespace tavrel
