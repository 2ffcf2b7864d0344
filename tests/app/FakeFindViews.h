/*
 * A FindViews whose answers are public fields a test sets directly and whose actions write back
 * into those fields, so a test can check what the find code asked the views to do.
 */
#pragma once

// The find panel and the two text views for tests: fields set directly, selections recorded.

#include "app/find/FindKind.h"
#include "app/find/FindViews.h"
#include "uitexts/UiTexts.h"

namespace tavrel::test {

class FakeFindViews : public FindViews
{
public:
    QString searchFieldText() const override { return field; }
    void setSearchFieldText(const QString& text) override { field = text; }
    bool findPanelIsKey() const override { return panelIsKey; }
    void orderFrontFindPanel() override
    {
        // Counts each call and makes the panel key, as bringing it to the front would.
        ++orderedFront;
        panelIsKey = true;
    }
    QString kindTitle() const override { return kind; }
    bool ignoreCase() const override { return ignoringCase; }
    int comparisonItem() const override { return comparison; }
    int scopeItem() const override { return scope; }
    TextRange messageSelection() const override { return messageSelected; }
    TextRange memoSelection() const override { return memoSelected; }
    void selectMessageRange(TextRange range) override { messageSelected = range; }
    void selectMemoRange(TextRange range) override { memoSelected = range; }

    // kind holds the title text in the current interface language, not the enum, which is what
    // kindTitle() reports.
    void setKind(FindKind k) { kind = uiText(findKindKey(k)); }

    QString field;
    bool panelIsKey = true;
    int orderedFront = 0;
    QString kind = uiText(findKindKey(FindKind::Message));
    bool ignoringCase = false;
    int comparison = 0;
    int scope = 2;
    TextRange messageSelected;
    TextRange memoSelected;
};

} // namespace tavrel::test
