#pragma once

// The two board maintenance commands, which repair the board shown in the browser without a
// new download: clearing the board's stored title (`deleteKaigishitsuName:`) and reading the
// name, date, title and comment address of every message again from its stored contents
// (`refindMessengerName:`, MessageFieldsReextraction). Both end with the save point; the
// caller then rebuilds the board tree and the message list.

#include "store/ServiceHosts.h"

#include <QDateTime>
#include <QString>

namespace tavrel {

class BoardBrowser;

class BoardMaintenance
{
public:
    // `hosts`: the service's hosts, the only ones a comment address may point to.
    BoardMaintenance(BoardBrowser& browser, ServiceHosts hosts);

    // Empties "KaigishitsuName" of the board selected in the board tree (when it is the
    // displayed one) and saves; false when there is no such board.
    bool deleteKaigishitsuName();
    // Re-extracts the fields of every message of the displayed board and saves; the number of
    // records that changed (0 with no board displayed, when nothing is written either).
    int refindMessengerName(const QDateTime& now = QDateTime::currentDateTime());

private:
    BoardBrowser& m_browser;
    ServiceHosts m_hosts;
};

} // namespace tavrel
