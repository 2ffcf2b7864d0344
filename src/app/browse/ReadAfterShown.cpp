#include "app/browse/ReadAfterShown.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/OneShotTimer.h"
#include "app/browse/ReadingNavigator.h"
#include "store/Preferences.h"

#include <algorithm>
#include <utility>

namespace tavrel {

ReadAfterShown::ReadAfterShown(BoardBrowser& browser, ReadingNavigator& navigator,
                               const Preferences& preferences, std::unique_ptr<OneShotTimer> timer,
                               QObject* parent)
    : QObject(parent)
    , m_browser(browser)
    , m_navigator(navigator)
    , m_preferences(preferences)
    , m_timer(std::move(timer))
{
    m_timer->setTimeoutHandler([this] { timeUp(); });
    connect(&m_browser, &BoardBrowser::messageShown, this, &ReadAfterShown::messageShown);
    connect(&m_browser, &BoardBrowser::messageCleared, this, &ReadAfterShown::messageCleared);
}

ReadAfterShown::~ReadAfterShown() = default;

std::chrono::seconds ReadAfterShown::delay(const Preferences& preferences)
{
    return std::chrono::seconds(std::clamp(preferences.get(Pref::MarkReadAfterShownSeconds), 0, maxSeconds));
}

bool ReadAfterShown::isWaiting() const
{
    return m_timer->isActive();
}

void ReadAfterShown::messageShown()
{
    messageCleared();
    if (!m_preferences.get(Pref::IsMarkReadAfterShown))
        return;
    const KaigishitsuItem* board = m_browser.displayedBoard();
    const int row = m_browser.selectedMessageRow();
    if (!board || row < 0 || row >= m_browser.list().size() || !m_browser.list().recordAt(row).isUnread())
        return;
    m_boardPath = board->fullPath();
    m_number = m_browser.list().recordAt(row).number();
    m_timer->start(delay(m_preferences));
}

void ReadAfterShown::messageCleared()
{
    m_timer->stop();
    m_boardPath.clear();
    m_number.clear();
}

void ReadAfterShown::timeUp()
{
    const QString path = std::exchange(m_boardPath, QString());
    const QString number = std::exchange(m_number, QString());
    // Only the message that has been shown all the while, on the board it was shown from,
    // and only while the preference still asks for it.
    const KaigishitsuItem* board = m_browser.displayedBoard();
    const int row = m_browser.selectedMessageRow();
    if (!m_preferences.get(Pref::IsMarkReadAfterShown) || !board || board->fullPath() != path || row < 0 ||
        row >= m_browser.list().size())
        return;
    const MessageRecord& record = m_browser.list().recordAt(row);
    if (record.number() != number || !record.isUnread())
        return;
    m_navigator.markSelectedRead();
    // The board's row loses its bold with its last unread message.
    m_browser.tree().reloadData();
}

} // namespace tavrel
