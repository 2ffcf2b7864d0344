/*
 * Turns a record's stored markup into what the message view shows. html runs the cleaning steps in
 * a fixed order; build adds the font and zoom settings; shownText passes the same HTML to
 * ShownText, so the plain text matches the view.
 */
#include "MessageDisplay.h"

#include "app/browse/MessageHtml.h"
#include "app/browse/ShownText.h"

namespace tavrel {

std::optional<MessageDisplay> MessageDisplayBuilder::build(const MessageRecord& record,
                                                           const BoardLogHeader* boardHeader,
                                                           const MessageDisplayOptions& options)
{
    if (!record.contains(MessageRecord::Contents))
        return std::nullopt;
    MessageDisplay display;
    display.html = html(record.contents(), boardHeader, options);
    // An empty family counts as unset: styleSheet stays empty and fontFamily stays unset.
    if (options.fontFamily && !options.fontFamily->isEmpty()) {
        display.fontFamily = options.fontFamily;
        display.styleSheet = fontStyleSheet(*options.fontFamily);
    }
    display.zoom = options.zoom;
    return display;
}

QString MessageDisplayBuilder::html(const QString& contents, const BoardLogHeader* boardHeader,
                                    const MessageDisplayOptions& options)
{
    // Control characters go first, so every later step works on the cleaned text.
    QString text = withoutControlCharacters(contents);
    if (options.konoUserHenoActionJokyo)
        text = withoutUserActionBlock(text, options.actionToThisUser);
    // Whatever the page hides (that block, or what is left of it) stays unseen here too.
    text = withSeparatedHeaderFields(withoutHiddenElements(text));
    // Edits text in place.
    imgTagAddLink(text);
    if (options.useBoardOriginalColor && boardHeader)
        text = withBoardTextColor(text, boardHeader->value(BoardLogHeader::BodyTagTextColor));
    return text;
}

QString MessageDisplayBuilder::shownText(const MessageRecord& record, const BoardLogHeader* boardHeader,
                                         const MessageDisplayOptions& options)
{
    if (!record.contains(MessageRecord::Contents))
        return {};
    return ShownText::fromHtml(html(record.contents(), boardHeader, options));
}

QString MessageDisplayBuilder::fontStyleSheet(const QString& family)
{
    if (family.isEmpty())
        return {};
    QString quoted = family;
    // Backslashes are escaped before quotes; in the other order, the backslash added before each
    // quote would be doubled. For example, a"b becomes a\"b.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"))
        .replace(QStringLiteral("\""), QStringLiteral("\\\""));
    // A CSS string cannot hold a raw line break.
    quoted.remove(u'\n').remove(u'\r');
    // For the family Sans this gives: * { font-family: "Sans"; }
    return u"* { font-family: \"" + quoted + u"\"; }";
}

} // namespace tavrel
