#pragma once

// The two board maintenance commands, which repair the board shown in the browser without a
// new download: clearing the board's stored title (`deleteKaigishitsuName:`) and reading the
// name, date, title and comment address of every message again from its stored contents
// (`refindMessengerName:`, MessageFieldsReextraction). Both end with the save point when
// something changed; the caller then rebuilds the board tree and the message list.
// BoardMaintenanceCommands asks the user first and reports.

#include "store/ServiceHosts.h"

#include <QDateTime>
#include <QString>

namespace tavrel {

class BoardBrowser;

class BoardMaintenance
{
public:
    // What reading the fields again did: the messages read and, of them, those that changed,
    // with the changed fields counted one by one.
    struct Reread
    {
        int messages = 0;
        int changedMessages = 0;
        int names = 0;
        int dates = 0;
        int titles = 0;
        int commentAddresses = 0;
        // The board log file was written (only when something changed).
        bool saved = false;
    };

    // `hosts`: the service's hosts, the only ones a comment address may point to.
    BoardMaintenance(BoardBrowser& browser, ServiceHosts hosts);

    // Empties "KaigishitsuName" of the board selected in the board tree (when it is the
    // displayed one) and saves; false when there is no such board or the save failed (the
    // save point tells the user why).
    bool deleteKaigishitsuName();
    // Re-extracts the fields of every message of the displayed board and saves when any
    // changed; all counts 0 with no board displayed, when nothing is written either.
    Reread refindMessengerName(const QDateTime& now = QDateTime::currentDateTime());

private:
    BoardBrowser& m_browser;
    ServiceHosts m_hosts;
};

} // namespace tavrel
