/*
 * Checks the length, then a leading "-", then each character against ASCII ranges only, so
 * accented or full-width letters fail.
 */
#include "MemberID.h"

#include <algorithm>

namespace tavrel {

bool isMemberID(QStringView id)
{
    if (id.isEmpty() || id.size() > kMaxMemberIDLength || id.front() == u'-')
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c == u'-';
    });
}

} // namespace tavrel
