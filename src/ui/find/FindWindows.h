#pragma once

// The find panel, the results view, the memo window and the source view, with the logic
// behind them (MyFindController, TVLMemoController, the search index). The main controller
// creates it with the window, tells it the data folder once known and when the boards
// changed, and connects the menu items to its commands.

#include "app/find/FindResultsModel.h"
#include "app/find/FindViews.h"
#include "app/find/MyFindController.h"
#include "app/find/TVLMemoController.h"

#include <QObject>

#include <memory>

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class FindPanel;
class FindResultsWindow;
class MemoWindow;
class SearchIndex;
class SourceViewWindow;
class SystemLog;
class TavrelWindow;

class FindWindows
    : public QObject
    , public FindViews
{
    Q_OBJECT

public:
    FindWindows(BoardBrowser& browser, TavrelWindow& window, AlertPanel& alerts, SystemLog& log,
                QObject* parent = nullptr);
    ~FindWindows() override;

    // The boards live in `warehousePath`: the search index for them is opened (in the cache
    // folder, or at `indexPath` when given).
    void setWarehouse(const QString& warehousePath, const QString& indexPath = QString());
    // The board log files may have changed (start, log cutting, deletion, maintenance): the
    // index looks at them all.
    void boardsChanged();

    // Menu commands.
    void orderFrontMyFindPanel();
    void findNext();
    void findPrev();
    void findAll();
    void orderMemoViewWindow();
    void orderSourceViewWindow();

    MyFindController& find() { return m_find; }
    TVLMemoController& memo() { return m_memo; }
    SearchIndex* index() { return m_index.get(); }
    FindResultsModel& results() { return m_results; }
    // The windows; the panel and the two result windows exist once first shown.
    FindPanel* panel() { return m_panel; }
    MemoWindow* memoWindow() { return m_memoWindow; }
    SourceViewWindow* sourceWindow() { return m_sourceWindow; }
    FindResultsWindow* resultsWindow() { return m_resultsWindow; }

    // FindViews
    QString searchFieldText() const override;
    void setSearchFieldText(const QString& text) override;
    bool findPanelIsKey() const override;
    void orderFrontFindPanel() override;
    QString kindTitle() const override;
    bool ignoreCase() const override;
    int comparisonItem() const override;
    int scopeItem() const override;
    TextRange messageSelection() const override;
    TextRange memoSelection() const override;
    void selectMessageRange(TextRange range) override;
    void selectMemoRange(TextRange range) override;

private:
    FindPanel& myPanel();
    void showHit(int row);

    BoardBrowser& m_browser;
    TavrelWindow& m_window;
    AlertPanel& m_alerts;
    SystemLog& m_log;
    MyFindController m_find;
    TVLMemoController m_memo;
    FindResultsModel m_results;
    std::unique_ptr<SearchIndex> m_index;
    FindPanel* m_panel = nullptr;
    MemoWindow* m_memoWindow = nullptr;
    SourceViewWindow* m_sourceWindow = nullptr;
    FindResultsWindow* m_resultsWindow = nullptr;
    bool m_warnedOfDifference = false;
};

} // namespace tavrel
