/*
 * Prepares message HTML for display. It drops characters that should not be shown, cuts the text
 * after a label up to its closing div, wraps each src-bearing img tag in a link to its source, and
 * wraps text in a board colour. The functions are independent of one another.
 */
#include "MessageHtml.h"

#include "app/BoardColor.h"
#include "text/TextScanner.h"

#include <QChar>
#include <QList>

#include <utility>

namespace tavrel {

namespace {

bool isKeptControl(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// Of the control characters only tab, LF and CR pass; noncharacters and unassigned code points are
// dropped.
bool isShown(char32_t c)
{
    if (QChar::category(c) == QChar::Other_Control)
        return isKeptControl(c);
    return !QChar::isNonCharacter(c) && QChar::category(c) != QChar::Other_NotAssigned;
}

} // namespace

QString withoutControlCharacters(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Printable ASCII, kana and the common kanji are always shown.
        const char16_t u = c.unicode();
        // This fast path skips the category lookup for the most common characters.
        if ((u >= 0x20 && u < 0x7f) || (u >= 0x3041 && u <= 0x3096) || (u >= 0x30a1 && u <= 0x30fa) ||
            (u >= 0x4e00 && u <= 0x9fef)) {
            out.append(c);
            continue;
        }
        // A valid pair is kept or dropped as one code point, and the ++i skips its low half.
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
    // The scanner sees only the text before the marker, so both the label and "</div>" must lie
    // there, or the text comes back unchanged. If it stops at 40 on the label and at 70 on
    // "</div>", characters 41 to 69 are removed.
    TextScanner scanner(QStringView(text).first(marker));
    if (!scanner.scanUpTo(label))
        return text;
    const qsizetype labelStart = scanner.position();
    if (!scanner.scanUpTo(u"</div>"))
        return text;
    const qsizetype blockEnd = scanner.position();
    // Keep the label's first character whole, even when it is a surrogate pair.
    const qsizetype from = labelStart + (text[labelStart].isHighSurrogate() ? 2 : 1);
    // Nothing lies between the kept character and the block end, so there is nothing to remove.
    if (from >= blockEnd)
        return text;
    QString out = text;
    out.remove(from, blockEnd - from);
    return out;
}

namespace {

// Whether "<img" occurs in any letter case; most messages have no image.
bool mayHoldImage(QStringView text)
{
    // The bound at+3 < size guarantees three characters follow the '<' for the comparison.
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
        // Only a tag closed by '>', non-empty and holding src="…" gets a link; its end is recorded
        // after the '>'.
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
    // Inserting from the last link backward, and each end before its start, keeps every recorded
    // offset valid. For a tag spanning 10 to 30, "</a> " goes in at 30, then the opening anchor at
    // 10.
    for (qsizetype i = links.size() - 1; i >= 0; --i) {
        const Link& link = links[i];
        text.insert(link.end, u"</a> ");
        text.insert(link.start, u" <a href=\"" + link.address + u"\">");
    }
}

QString withBoardTextColor(const QString& text, QStringView colour)
{
    // A colour that fails the hex check leaves the text unwrapped.
    if (!BoardColor::isHexColour(colour))
        return text;
    return u"<font color=\"#" + colour + u"\">" + text + u"</font>";
}

} // namespace tavrel
