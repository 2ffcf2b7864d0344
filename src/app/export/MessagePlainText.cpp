/*
 * Strips two pieces the service adds to a message's stored markup, then hands the result to the
 * caller's renderer. The hidden action block is removed first; the link after the end-of-text
 * marker is then looked up in the shortened text.
 */
#include "MessagePlainText.h"

namespace tavrel {

namespace {

constexpr QStringView kContentsEnd = u"<!-- CON E -->";

// `text` without [start, end of `closing` found after `start`); unchanged when the closing
// text does not follow.
QString withoutSpan(const QString& text, qsizetype start, QStringView closing)
{
    // Example: with text "x<a>y</a>z", start 1 and closing "</a>", close is 5. Then 5 + 4 - 1 = 8
    // characters are removed, leaving "xz".
    const qsizetype close = text.indexOf(closing, start, Qt::CaseInsensitive);
    if (close < 0)
        return text;
    QString out = text;
    out.remove(start, close + closing.size() - start);
    return out;
}

} // namespace

QString MessagePlainText::actionBlockOpening(QStringView label)
{
    return u"<div style=\"position:absolute;visibility:hidden;\">" + label;
}

QString MessagePlainText::withoutActionBlockAndLink(const QString& contents, QStringView label)
{
    QString text = contents;
    // With an empty label the opening would match any such hidden div, so block removal is
    // skipped.
    if (!label.isEmpty()) {
        const qsizetype block = text.indexOf(actionBlockOpening(label), 0, Qt::CaseInsensitive);
        if (block >= 0)
            text = withoutSpan(text, block, u"</div>");
    }
    const qsizetype end = text.indexOf(kContentsEnd, 0, Qt::CaseInsensitive);
    if (end >= 0) {
        // The search starts after the marker, so links inside the message text stay.
        const qsizetype link = text.indexOf(u"<a href=", end + kContentsEnd.size(), Qt::CaseInsensitive);
        if (link >= 0)
            text = withoutSpan(text, link, u"</a>");
    }
    return text;
}

std::optional<QString> MessagePlainText::plainText(const QString& contents, QStringView label,
                                                   const PlainTextRenderer& render)
{
    return render(withoutActionBlockAndLink(contents, label));
}

} // namespace tavrel
