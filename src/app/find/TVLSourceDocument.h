#pragma once

// The source view: the stored "Contents" of the selected message as plain text, markup
// included, under the title "<Title> <NoSource>".

#include <QString>

#include <optional>

namespace tavrel {

class AlertPanel;
class BoardBrowser;

class TVLSourceDocument
{
public:
    struct Source
    {
        QString windowTitle;
        QString text;
    };

    // The source of the selected message; nothing, after a beep, when none is selected.
    static std::optional<Source> orderSourceViewWindow(const BoardBrowser& browser, AlertPanel& alerts);
};

} // namespace tavrel
