#pragma once

// One host rewrite: the first occurrence of the old text in a value becomes the new text
// (a plain, case-sensitive search).
//
// When the new text itself contains the old one (a configuration can make it so), an
// occurrence of the old text that is part of the new text is not a match: a value already
// rewritten stays as it is, so a second run changes nothing.

#include <QString>

namespace tavrel {

struct HostRewrite
{
    QString from;
    QString to;

    // Rewrites `value` in place; true when it changed.
    bool apply(QString& value) const;
};

} // namespace tavrel
