#include "ReplyTitle.h"

#include "text/IntegerValue.h"
#include "text/TextScanner.h"

namespace tavrel {

QString replyTitle(QStringView title)
{
    const QString plain = u"Re:" + title.toString();
    if (title.size() < 2 || title.first(2).compare(u"Re", Qt::CaseInsensitive) != 0)
        return plain;

    TextScanner scanner(title);
    scanner.scan(u"Re");
    if (const std::optional<QStringView> number = scanner.scanUpTo(u":")) {
        // "Re<anything>:" counts up the number in front of the colon; without a colon the
        // whole title is quoted.
        if (!scanner.scan(u":"))
            return plain;
        const int next = saturatingAdd(integerValue(*number), 1);
        return u"Re" + QString::number(next) + u':' + title.mid(scanner.position()).toString();
    }
    if (scanner.atEnd())
        return plain;
    // A colon right after "Re" (blanks between allowed): the second reply.
    scanner.scan(u":");
    return u"Re2:" + title.mid(scanner.position()).toString();
}

} // namespace tavrel
