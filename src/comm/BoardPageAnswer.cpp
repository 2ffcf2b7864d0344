/*
 * Reads the answers to board page requests: whether a page asks for the board password, and which
 * message numbers it lists. The bytes are decoded as Latin-1.
 */
#include "BoardPageAnswer.h"

#include "logcutter/PageMarkers.h"
#include "text/IntegerValue.h"
#include "text/TextScanner.h"

#include <QFile>
#include <QRegularExpression>

namespace tavrel {

bool BoardPageAnswer::asksForBoardPassword(const QByteArray& page)
{
    static const QRegularExpression field(QStringLiteral(R"re(<input\b[^>]*\bname\s*=\s*["']?b_passwd\b)re"),
                                          QRegularExpression::CaseInsensitiveOption);
    return field.match(QString::fromLatin1(page)).hasMatch();
}

QList<int> BoardPageAnswer::messageNumbers(const QByteArray& page)
{
    const QString text = QString::fromLatin1(page);
    QList<int> numbers;
    TextScanner scanner(text);
    while (!scanner.atEnd()) {
        const qsizetype start = scanner.position();
        if (const std::optional<QStringView> number =
                scanner.textBetween(marker::numberBegin, marker::numberEnd))
            numbers.append(integerValue(*number));
        // Ends the loop when textBetween did not advance the scanner, so a page with no further
        // markers cannot loop forever.
        if (scanner.position() <= start)
            break;
    }
    return numbers;
}

QByteArray BoardPageAnswer::read(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tavrel
