#include "app/maintenance/BoardMaintenance.h"

#include "app/browse/BoardBrowser.h"
#include "app/maintenance/MessageFieldsReextraction.h"

namespace tavrel {

namespace {

// Whether `key` differs between the two records, its presence included.
bool differs(const MessageRecord& before, const MessageRecord& after, MessageRecord::Key key)
{
    return before.contains(key) != after.contains(key) || before.value(key) != after.value(key);
}

} // namespace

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
    return m_browser.saveNowHyoujiKaigishitu();
}

BoardMaintenance::Reread BoardMaintenance::refindMessengerName(const QDateTime& now)
{
    Reread reread;
    if (!m_browser.displayedBoard())
        return reread;
    const MessageFieldsReextraction extraction(m_hosts, now);
    m_browser.list().changeAllRecords([&](MessageRecord& record) {
        ++reread.messages;
        MessageRecord refound = extraction.refind(record);
        if (refound == record)
            return;
        ++reread.changedMessages;
        reread.names += differs(record, refound, MessageRecord::Name);
        reread.dates += differs(record, refound, MessageRecord::Date);
        reread.titles += differs(record, refound, MessageRecord::Title);
        reread.commentAddresses += differs(record, refound, MessageRecord::CommentURL);
        record = std::move(refound);
    });
    // A board whose fields all match their markup is left as it is on disk.
    if (reread.changedMessages > 0)
        reread.saved = m_browser.saveNowHyoujiKaigishitu();
    return reread;
}

} // namespace tavrel
