#pragma once

// The character references the message text view's HTML reader knows: the HTML 4 names
// (with the reader's own values for "and" and "or"), a few upper-case and extra names, and
// numeric references, where 128 to 159 are read as Windows-1252.

#include <QList>
#include <QString>
#include <QStringView>

namespace tavrel {

class HtmlEntities
{
public:
    // The text of the reference `name` (between "&" and ";": "amp", "#65", "#x41"); a null
    // string when the reader does not know it.
    static QString resolve(QStringView name);
    // Every named reference, for tests.
    static QList<QStringView> names();
};

} // namespace tavrel
