#pragma once

// The member ID that addresses a MyDesk message ("toid"), such as "ABC01234". The editor
// refuses to queue a message without one, and a patrol names a queued file whose "toid" is
// not one among the run's failures instead of sending it.

#include <QStringView>

namespace tavrel {

// The longest member ID taken.
inline constexpr qsizetype kMaxMemberIDLength = 64;

// True when `id` is 1 to kMaxMemberIDLength ASCII letters, digits, "_" and "-", not starting
// with "-".
bool isMemberID(QStringView id);

} // namespace tavrel
