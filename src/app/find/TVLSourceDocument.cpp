/*
 * Builds the source view's title and text from the selected message of the browser's displayed
 * list. A selection outside that list gives a beep and no result.
 */
#include "TVLSourceDocument.h"

#include "app/browse/BoardBrowser.h"
#include "platform/AlertPanel.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

std::optional<TVLSourceDocument::Source> TVLSourceDocument::orderSourceViewWindow(const BoardBrowser& browser,
                                                                                  AlertPanel& alerts)
{
    const int row = browser.selectedMessageRow();
    if (row < 0 || row >= browser.list().size()) {
        alerts.beep();
        return std::nullopt;
    }
    const MessageRecord& record = browser.list().recordAt(row);
    // The title is the message title, one space and the "NoSource" UI text; the text is the stored
    // contents, unchanged.
    return Source{record.title() + u' ' + uiText(u"NoSource"), record.contents()};
}

} // namespace tavrel
