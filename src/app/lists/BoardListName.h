#pragma once

// Forum go commands and board IDs read from the service's list pages become file names in
// the data folder (the forum board-list files of cm_freeboardList, the forum top pages):
// only names that are safe there are used; the others are skipped and logged by the caller.

#include <QStringView>

namespace tavrel {

// The longest name taken from a list page.
inline constexpr qsizetype kMaxListNameLength = 128;

// A plain file name (see isSafeFileName) that also does not start with "." (hidden, and
// the temporary files' form), holds no "..", and is at most kMaxListNameLength long.
bool isSafeListName(QStringView name);

} // namespace tavrel
