#pragma once

// The plain text of a message, as the text exports write it: the stored markup without the
// service's hidden per-user action block and without the first link after the end of the
// message text (the service's "comment on this message" link), rendered as HTML, its plain
// characters taken.
//
// Rendering HTML needs the rich-text engine of the windows, so the caller hands in a
// renderer; the removal steps are plain text work.

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace tavrel {

// The plain characters of a piece of HTML; nothing when it cannot be rendered.
using PlainTextRenderer = std::function<std::optional<QString>(const QString& html)>;

class MessagePlainText
{
public:
    // The opening of the hidden action block: `<div style="position:absolute;visibility:hidden;">`
    // followed by `label` ("KonoUserHenoAction").
    static QString actionBlockOpening(QStringView label);

    // Removes the action block, from its opening up to and including the next "</div>", and
    // then the first link after "<!-- CON E -->", from "<a href=" up to and including the
    // next "</a>". Markers match in any letter case. A block or link without its closing tag
    // is left in place, so the rest of the message is kept.
    static QString withoutActionBlockAndLink(const QString& contents, QStringView label);

    // The steps above, then the renderer.
    static std::optional<QString> plainText(const QString& contents, QStringView label,
                                            const PlainTextRenderer& render);
};

} // namespace tavrel
