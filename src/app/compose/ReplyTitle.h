#pragma once

// The title of a comment, made from the title of the message it comments on: "Re:" in front,
// or the reply number counted up ("Re: x" gives "Re2: x", "Re2: x" gives "Re3: x").

#include <QString>
#include <QStringView>

namespace tavrel {

// The reply number never wraps: a title already at the 32-bit limit keeps it.
QString replyTitle(QStringView title);

} // namespace tavrel
