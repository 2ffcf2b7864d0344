#pragma once

// The HTML markup the editor puts around the selected text of the body.

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrel {

enum class TagKind
{
    Anchor,
    Bold,
    Italic,
    Font,
    Image, // replaces the selection
    Subscript,
    Superscript,
    Underline,
    StrikeThrough,
    TeleType,
};

struct TagInsertion
{
    // Replaces the selection.
    QString text;
    // Where the insertion point goes, counted from the start of the replaced selection; none
    // when the text view places it as after any replacement.
    std::optional<qsizetype> caret;
};

TagInsertion tagInsertion(TagKind kind, QStringView selected);

} // namespace tavrel
