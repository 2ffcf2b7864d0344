/*
 * Maps find kinds to their UI text keys and back, and picks the stored record text that a memo,
 * title or name search reads.
 */
#include "FindKind.h"

#include "uitexts/UiTexts.h"

namespace tavrel {

QString findKindKey(FindKind kind)
{
    switch (kind) {
    case FindKind::Message:
        return QStringLiteral("KindOfFindPopup_Message");
    case FindKind::Memo:
        return QStringLiteral("KindOfFindPopup_Memo");
    case FindKind::Title:
        return QStringLiteral("KindOfFindPopup_Title");
    case FindKind::Name:
        return QStringLiteral("KindOfFindPopup_Name");
    }
    // Only a value outside the four enumerators reaches this.
    return {};
}

std::optional<FindKind> findKindForTitle(const QString& title)
{
    // Compares the title against uiText of each key in enum order; the first equal one wins.
    for (FindKind kind : {FindKind::Message, FindKind::Memo, FindKind::Title, FindKind::Name}) {
        if (title == uiText(findKindKey(kind)))
            return kind;
    }
    return std::nullopt;
}

const QString& storedFindText(const MessageRecord& record, FindKind kind)
{
    switch (kind) {
    case FindKind::Memo:
        return record.memo();
    case FindKind::Title:
        return record.title();
    case FindKind::Name:
        return record.name();
    case FindKind::Message:
        break;
    }
    // The Message kind falls through to the record's stored contents.
    return record.contents();
}

} // namespace tavrel
