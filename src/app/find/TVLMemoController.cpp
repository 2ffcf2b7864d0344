#include "TVLMemoController.h"

#include "app/browse/BoardBrowser.h"

namespace tavrel {

TVLMemoController::TVLMemoController(BoardBrowser& browser, QObject* parent)
    : QObject(parent)
    , m_browser(browser)
{
    connect(&m_browser, &BoardBrowser::memoMessageChanged, this, &TVLMemoController::displayMemoInMessage);
}

void TVLMemoController::displayMemoInMessage(int row)
{
    if (row < 0 || row >= m_browser.list().size()) {
        emit memoTextShown(QString());
        // Nothing selected has no memo: the button says so rather than keep the last state.
        setMemoExists(false);
        return;
    }
    const QString& memo = m_browser.list().recordAt(row).memo();
    emit memoTextShown(memo);
    setMemoExists(!memo.isEmpty());
}

void TVLMemoController::recordMemoToMessage(const QString& text)
{
    const int row = m_browser.selectedMessageRow();
    if (row < 0 || row >= m_browser.list().size())
        return;
    // An empty memo is stored as the empty text, not removed.
    m_browser.list().changeRecords({row}, [&text](MessageRecord& record) { record.setMemo(text); });
    m_recorded = true;
    setMemoExists(!text.isEmpty());
}

void TVLMemoController::setMemoExists(bool exists)
{
    m_memoExists = exists;
    emit memoImageChanged(exists);
}

} // namespace tavrel
