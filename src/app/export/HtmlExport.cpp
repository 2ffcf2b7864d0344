/*
 * Assembles the HTML export: the UI frame texts around the escaped board title and each record's
 * stored markup.
 */
#include "HtmlExport.h"

#include "uitexts/UiTexts.h"

namespace tavrel {

std::optional<QString> HtmlExport::document(const QString& boardTitle, const QList<MessageRecord>& records,
                                            ExportEncoding encoding)
{
    // The frame names the charset with a placeholder, filled by plain replacement.
    QString html =
        uiText(u"HTMLExport1stStrings").replace(QStringLiteral("%1"), ExportEncodings::charsetName(encoding));
    html += boardTitle.toHtmlEscaped();
    html += uiText(u"HTMLExport2ndStrings");
    const QString start = uiText(u"HTMLExportStartMessageStrings");
    const QString end = uiText(u"HTMLExportEndMessageStrings");
    for (const MessageRecord& record : records) {
        // One record without contents cancels the whole document.
        if (!record.contains(MessageRecord::Contents))
            return std::nullopt;
        html += start;
        html += record.contents();
        html += end;
    }
    // Only the frame head, the title and the messages go through prepared. The closing frame text
    // is appended after it, unchanged.
    return ExportEncodings::prepared(std::move(html), encoding) + uiText(u"HTMLExport3rdStrings");
}

} // namespace tavrel
