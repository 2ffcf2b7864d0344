#include "MessageHtml.h"

#include "app/browse/BoardColor.h"
#include "text/TextScanner.h"

#include <QChar>
#include <QList>

#include <optional>
#include <utility>

namespace tavrel {

namespace {

bool isKeptControl(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r';
}

bool isShown(char32_t c)
{
    if (QChar::category(c) == QChar::Other_Control)
        return isKeptControl(c);
    return !QChar::isNonCharacter(c) && QChar::category(c) != QChar::Other_NotAssigned;
}

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The end of the tag that begins at `start` (just past its ">"); -1 when the tag does not
// end. Values holding ">" are not looked for: no tag the service writes has one.
qsizetype tagEnd(QStringView text, qsizetype start)
{
    const qsizetype end = text.indexOf(u'>', start + 1);
    return end < 0 ? -1 : end + 1;
}

// The end of the comment that begins at `start` (just past its "-->"), or the end of the text.
qsizetype commentEnd(QStringView text, qsizetype start)
{
    const qsizetype end = text.indexOf(u"-->", start + 4);
    return end < 0 ? text.size() : end + 3;
}

// The name of the element whose start or end tag begins at `start` ("<" or "</"); empty when
// none follows.
QStringView tagName(QStringView text, qsizetype start)
{
    qsizetype from = start + 1;
    if (from < text.size() && text[from] == u'/')
        ++from;
    qsizetype to = from;
    while (to < text.size() && isNameCharacter(text[to]))
        ++to;
    return text.sliced(from, to - from);
}

// The value of the attribute `name` inside the tag text `tag`; nothing when it is absent.
std::optional<QStringView> attributeValue(QStringView tag, QStringView name)
{
    qsizetype i = 1;
    while (i < tag.size() && isNameCharacter(tag[i]))
        ++i;
    while (i < tag.size()) {
        while (i < tag.size() && (tag[i].isSpace() || tag[i] == u'/'))
            ++i;
        const qsizetype nameStart = i;
        while (i < tag.size() && !tag[i].isSpace() && tag[i] != u'=' && tag[i] != u'>')
            ++i;
        const QStringView attribute = tag.sliced(nameStart, i - nameStart);
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        QStringView value;
        if (i < tag.size() && tag[i] == u'=') {
            ++i;
            while (i < tag.size() && tag[i].isSpace())
                ++i;
            if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
                const QChar quote = tag[i];
                const qsizetype valueEnd = tag.indexOf(quote, i + 1);
                const qsizetype end = valueEnd < 0 ? tag.size() : valueEnd;
                value = tag.sliced(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < tag.size() && !tag[i].isSpace() && tag[i] != u'>')
                    ++i;
                value = tag.sliced(valueStart, i - valueStart);
            }
        }
        if (attribute.isEmpty()) {
            ++i;
            continue;
        }
        if (attribute.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Whether a style attribute's declarations hide the element.
bool styleHides(QStringView style)
{
    for (QStringView declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QStringView property = declaration.first(colon).trimmed();
        QStringView value = declaration.sliced(colon + 1).trimmed();
        if (const qsizetype important = value.indexOf(u'!'); important >= 0)
            value = value.first(important).trimmed();
        if ((property.compare(u"visibility", Qt::CaseInsensitive) == 0 &&
             value.compare(u"hidden", Qt::CaseInsensitive) == 0) ||
            (property.compare(u"display", Qt::CaseInsensitive) == 0 &&
             value.compare(u"none", Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

bool isVoidElement(QStringView name)
{
    static constexpr QStringView voids[] = {u"area",  u"base",   u"br",    u"col",  u"embed",
                                            u"hr",    u"img",    u"input", u"link", u"meta",
                                            u"param", u"source", u"track", u"wbr"};
    for (QStringView v : voids) {
        if (name.compare(v, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The end (just past its end tag) of the element `name` whose start tag ends at `from`,
// counting nested elements of the same name; -1 when it does not end.
qsizetype elementEnd(QStringView text, QStringView name, qsizetype from)
{
    int depth = 1;
    qsizetype i = from;
    while ((i = text.indexOf(u'<', i)) >= 0) {
        if (text.sliced(i).startsWith(u"<!--")) {
            i = commentEnd(text, i);
            continue;
        }
        const QStringView found = tagName(text, i);
        if (found.isEmpty()) {
            ++i;
            continue;
        }
        const qsizetype end = tagEnd(text, i);
        if (end < 0)
            return -1;
        if (found.compare(name, Qt::CaseInsensitive) == 0) {
            const bool closing = text[i + 1] == u'/';
            const bool selfClosing = text[end - 2] == u'/';
            if (closing && --depth == 0)
                return end;
            if (!closing && !selfClosing)
                ++depth;
        }
        i = end;
    }
    return -1;
}

// Whether the visible end of `text` already breaks the line: after white space and comments,
// a line break or the end of a block.
bool endsWithLineBreak(QStringView text)
{
    for (;;) {
        text = text.trimmed();
        if (!text.endsWith(u"-->"))
            break;
        const qsizetype open = text.lastIndexOf(u"<!--");
        if (open < 0)
            break;
        text = text.first(open);
    }
    if (!text.endsWith(u'>'))
        return false;
    const qsizetype open = text.lastIndexOf(u'<');
    if (open < 0)
        return false;
    const QStringView name = tagName(text, open);
    const bool closing = text[open + 1] == u'/';
    if (closing)
        return name.compare(u"div", Qt::CaseInsensitive) == 0 || name.compare(u"p", Qt::CaseInsensitive) == 0;
    return name.compare(u"br", Qt::CaseInsensitive) == 0;
}

// The marker that begins a message block's number, and the one that begins its name.
constexpr QStringView numberBeginMarker = u"<!-- NO B -->";
constexpr QStringView nameBeginMarker = u"<!-- NN B -->";

} // namespace

QString withoutControlCharacters(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Printable ASCII, kana and the common kanji are always shown.
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u < 0x7f) || (u >= 0x3041 && u <= 0x3096) || (u >= 0x30a1 && u <= 0x30fa) ||
            (u >= 0x4e00 && u <= 0x9fef)) {
            out.append(c);
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            if (isShown(code)) {
                out.append(c);
                out.append(text[i + 1]);
            }
            ++i;
            continue;
        }
        if (c.isSurrogate())
            continue; // half of a pair without its other half
        if (isShown(c.unicode()))
            out.append(c);
    }
    return out;
}

QString withoutUserActionBlock(const QString& text, QStringView label)
{
    const qsizetype marker = text.indexOf(messageTextBeginMarker, 0, Qt::CaseInsensitive);
    if (marker < 0)
        return text;
    TextScanner scanner(QStringView(text).first(marker));
    if (!scanner.scanUpTo(label))
        return text;
    const qsizetype labelStart = scanner.position();
    if (!scanner.scanUpTo(u"</div>"))
        return text;
    const qsizetype blockEnd = scanner.position();
    // Keep the label's first character whole, even when it is a surrogate pair.
    const qsizetype from = labelStart + (text[labelStart].isHighSurrogate() ? 2 : 1);
    if (from >= blockEnd)
        return text;
    QString out = text;
    out.remove(from, blockEnd - from);
    return out;
}

QString withoutHiddenElements(const QString& text)
{
    QString out = text;
    qsizetype i = 0;
    while ((i = out.indexOf(u'<', i)) >= 0) {
        const QStringView view(out);
        if (view.sliced(i).startsWith(u"<!--")) {
            i = commentEnd(view, i);
            continue;
        }
        const qsizetype end = tagEnd(view, i);
        if (end < 0)
            break;
        const QStringView name = tagName(view, i);
        if (name.isEmpty() || view[i + 1] == u'/') {
            ++i;
            continue;
        }
        const QStringView tag = view.sliced(i, end - i);
        const std::optional<QStringView> style = attributeValue(tag, u"style");
        if (!style || !styleHides(*style)) {
            i = end;
            continue;
        }
        const bool alone = isVoidElement(name) || tag.endsWith(u"/>");
        const qsizetype elementStop = alone ? end : elementEnd(view, name, end);
        if (elementStop < 0) {
            i = end;
            continue;
        }
        out.remove(i, elementStop - i);
    }
    return out;
}

QString withSeparatedHeaderFields(const QString& text)
{
    const qsizetype marker = text.indexOf(messageTextBeginMarker, 0, Qt::CaseInsensitive);
    if (marker < 0)
        return text;
    const QStringView header = QStringView(text).first(marker);
    if (!header.contains(numberBeginMarker, Qt::CaseInsensitive))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    while (i < header.size()) {
        if (!header.sliced(i).startsWith(u"<!--")) {
            out += header[i++];
            continue;
        }
        // The white space after a comment goes before it, where the rich text keeps it.
        const qsizetype end = commentEnd(header, i);
        qsizetype after = end;
        while (after < header.size() && header[after].isSpace())
            ++after;
        out += header.sliced(end, after - end);
        const QStringView comment = header.sliced(i, end - i);
        if (comment.startsWith(nameBeginMarker, Qt::CaseInsensitive) && !endsWithLineBreak(out))
            out += u"<br>";
        out += comment;
        i = after;
    }
    if (!endsWithLineBreak(out))
        out += u"<br>";
    out += QStringView(text).sliced(marker);
    return out;
}

namespace {

// Whether "<img" occurs in any letter case; most messages have no image.
bool mayHoldImage(QStringView text)
{
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && at + 3 < text.size();
         at = text.indexOf(u'<', at + 1)) {
        if (text.sliced(at + 1, 3).compare(u"img", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void imgTagAddLink(QString& text)
{
    if (!mayHoldImage(text))
        return;
    struct Link
    {
        qsizetype start;
        qsizetype end;
        QString address;
    };
    QList<Link> links;
    TextScanner scanner(text);
    while (!scanner.atEnd()) {
        const qsizetype before = scanner.position();
        qsizetype next = before;
        while (next < text.size() && TextScanner::isSkip(text[next]))
            ++next;
        if (QStringView(text).sliced(next).startsWith(u"<img", Qt::CaseInsensitive))
            scanner.setPosition(next);
        else if (!scanner.scanUpTo(u"<img"))
            break;
        const qsizetype start = scanner.position();
        const std::optional<QStringView> tag = scanner.scanUpTo(u">");
        if (tag && scanner.scan(u">") && !tag->isEmpty()) {
            TextScanner inTag(*tag);
            if (inTag.scanUpTo(u"src=\"") && inTag.scan(u"src=\"")) {
                if (const std::optional<QStringView> address = inTag.scanUpTo(u"\""))
                    links.append({start, scanner.position(), address->toString()});
            }
        }
        if (scanner.position() == before)
            break; // a pass that moves nothing would repeat forever
    }
    for (qsizetype i = links.size() - 1; i >= 0; --i) {
        const Link& link = links[i];
        text.insert(link.end, u"</a> ");
        text.insert(link.start, u" <a href=\"" + link.address + u"\">");
    }
}

QString withBoardTextColor(const QString& text, QStringView colour)
{
    if (!BoardColor::isHexColour(colour))
        return text;
    return u"<font color=\"#" + colour + u"\">" + text + u"</font>";
}

} // namespace tavrel
