/*
 * Accepts a list-page name only when it passes isSafeFileName and the length, dot and ".." limits.
 */
#include "app/lists/BoardListName.h"

#include "store/SafeName.h"

namespace tavrel {

bool isSafeListName(QStringView name)
{
    return isSafeFileName(name) && name.size() <= kMaxListNameLength && !name.startsWith(u'.') &&
           !name.contains(u"..");
}

} // namespace tavrel
