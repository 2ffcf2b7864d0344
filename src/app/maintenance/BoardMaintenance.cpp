#include "app/maintenance/BoardMaintenance.h"

#include "app/browse/BoardBrowser.h"
#include "app/maintenance/MessageFieldsReextraction.h"

namespace tavrel {

BoardMaintenance::BoardMaintenance(BoardBrowser& browser, ServiceHosts hosts)
    : m_browser(browser)
    , m_hosts(std::move(hosts))
{}

bool BoardMaintenance::deleteKaigishitsuName()
{
    KaigishitsuItem* board = m_browser.selectedBoard();
    // Only the displayed board reaches its file at the save point.
    if (!board || board != m_browser.displayedBoard())
        return false;
    board->setKaigishitsuName(QString());
    m_browser.saveNowHyoujiKaigishitu();
    return true;
}

int BoardMaintenance::refindMessengerName(const QDateTime& now)
{
    if (!m_browser.displayedBoard())
        return 0;
    const MessageFieldsReextraction extraction(m_hosts, now);
    int changed = 0;
    m_browser.list().changeAllRecords([&](MessageRecord& record) {
        MessageRecord refound = extraction.refind(record);
        if (refound != record) {
            record = std::move(refound);
            ++changed;
        }
    });
    m_browser.saveNowHyoujiKaigishitu();
    return changed;
}

} // namespace tavrel
