#pragma once

// The document of the HTML export: the frame texts of the UI ("HTMLExport1stStrings" ...),
// the board's name as the title, and the stored markup of each selected message unchanged.

#include "app/export/ExportEncoding.h"
#include "store/MessageRecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrel {

class HtmlExport
{
public:
    // The document for `records` of the board named `boardTitle` (`kaigishitsuTitleForTable`,
    // escaped here: it is text, not markup), prepared for `encoding` (which the frame
    // declares). Nothing when a record has no "Contents": the export then writes nothing.
    static std::optional<QString> document(const QString& boardTitle, const QList<MessageRecord>& records,
                                           ExportEncoding encoding);
};

} // namespace tavrel
