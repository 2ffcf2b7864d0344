#pragma once

// What the find panel searches and how far.

#include "store/MessageRecord.h"

#include <QString>

#include <optional>

namespace tavrel {

// The items of `kindOfFindPopupButton`.
enum class FindKind
{
    Message,
    Memo,
    Title,
    Name,
};

// The items of `kensakuHan_iPopupButton`.
enum class FindScope
{
    ThisMessage = 0,
    ThisBoard = 1,
    AllBoards = 2,
};

// The UI text key of each kind ("KindOfFindPopup_Message", ...).
QString findKindKey(FindKind kind);
// The kind whose UI text is `title`; nothing when none is.
std::optional<FindKind> findKindForTitle(const QString& title);
// The stored text a memo, title or name search looks at (message texts are shown text, see
// MessageDisplayBuilder::shownText).
const QString& storedFindText(const MessageRecord& record, FindKind kind);

} // namespace tavrel
