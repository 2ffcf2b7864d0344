/*
 * Maps each tag kind to the markup that replaces the selection. For tags with an attribute to fill
 * in, it also gives the caret offset inside that markup; the other tags leave the caret to the
 * text view.
 */
#include "TagInsertion.h"

namespace tavrel {

namespace {

TagInsertion around(QStringView open, QStringView selected, QStringView close)
{
    return {open + selected + close, std::nullopt};
}

} // namespace

TagInsertion tagInsertion(TagKind kind, QStringView selected)
{
    switch (kind) {
    case TagKind::Anchor:
        // Between the two double quotes after href=.
        return {u"<a href=\"\" target=\"_blank\">" + selected + u"</a>", 9};
    case TagKind::Bold:
        return around(u"<b>", selected, u"</b>");
    case TagKind::Italic:
        return around(u"<i>", selected, u"</i>");
    case TagKind::Font:
        // Right after RRGGBB.
        return {u"<font color=\"#RRGGBB\" size=\"+0\">" + selected + u"</font>", 20};
    case TagKind::Image:
        // Between the two double quotes after src=.
        return {QStringLiteral("<img src=\"\" alt=\"\">"), 10};
    case TagKind::Subscript:
        return around(u"<sub>", selected, u"</sub>");
    case TagKind::Superscript:
        return around(u"<sup>", selected, u"</sup>");
    case TagKind::Underline:
        return around(u"<u>", selected, u"</u>");
    case TagKind::StrikeThrough:
        return around(u"<s>", selected, u"</s>");
    case TagKind::TeleType:
        return around(u"<tt>", selected, u"</tt>");
    }
    // Reached only for a value outside the enumeration; the selection is returned unchanged.
    return {selected.toString(), std::nullopt};
}

} // namespace tavrel
