#include "HostRewrite.h"

namespace tavrel {

bool HostRewrite::apply(QString& value) const
{
    if (from.isEmpty())
        return false;
    // Where the old text sits inside the new one, -1 when it does not.
    const qsizetype inside = to.indexOf(from);
    for (qsizetype at = value.indexOf(from); at >= 0; at = value.indexOf(from, at + 1)) {
        if (inside >= 0 && at >= inside && QStringView(value).mid(at - inside, to.size()) == to)
            continue;
        value.replace(at, from.size(), to);
        return true;
    }
    return false;
}

} // namespace tavrel
