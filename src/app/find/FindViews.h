#pragma once

// What the find logic needs of the windows: the find panel's fields and the two text views
// it searches in. The windows implement it; tests use a fake.

#include "app/find/TextFinder.h"

#include <QString>

namespace tavrel {

class FindViews
{
public:
    virtual ~FindViews() = default;

    // The find panel.
    virtual QString searchFieldText() const = 0;
    virtual void setSearchFieldText(const QString& text) = 0;
    virtual bool findPanelIsKey() const = 0;
    // Shows the panel in front and makes it key.
    virtual void orderFrontFindPanel() = 0;
    // The title of the selected kind item, whether to ignore case, the comparison item (0
    // plain, 1 anchored, 2 literal) and the scope item (0 this message, 1 this board, 2 all).
    virtual QString kindTitle() const = 0;
    virtual bool ignoreCase() const = 0;
    virtual int comparisonItem() const = 0;
    virtual int scopeItem() const = 0;

    // The selections of the message text view and the memo text view (length 0: none).
    virtual TextRange messageSelection() const = 0;
    virtual TextRange memoSelection() const = 0;
    // Selects a found range and scrolls it to the middle of the view.
    virtual void selectMessageRange(TextRange range) = 0;
    virtual void selectMemoRange(TextRange range) = 0;
};

} // namespace tavrel
