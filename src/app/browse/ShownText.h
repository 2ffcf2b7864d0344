#pragma once

// The plain text that the message text view shows for a piece of HTML, character for
// character: what the view's document holds once the HTML is read (Qt's rich-text reader,
// whose rules HtmlTextParser and this importer follow), in its plain form: paragraph and
// line breaks as "\n", no-break spaces as " ", every image as U+FFFC. A position in this text
// is the same position in the view, so a range found here selects the same characters there.
//
// Tables are only approximated (each cell a paragraph); the cutter removes table markup from
// stored messages, so a message holds none unless it was written by hand.

#include <QString>
#include <QStringView>

namespace tavrel {

class ShownText
{
public:
    static QString fromHtml(QStringView html);
};

} // namespace tavrel
