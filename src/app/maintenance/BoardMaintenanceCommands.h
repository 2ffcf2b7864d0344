#pragma once

// The board maintenance commands as the menu gives them: each asks first, naming the board,
// with Cancel as the default answer, does its work (BoardMaintenance), has the views shown
// again from the files, and then says what really changed. A board with nothing to change
// is told so without asking.

#include "store/ServiceHosts.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class KaigishitsuItem;

class BoardMaintenanceCommands
{
public:
    // `showAgain` rebuilds the board tree and the message list from the files and shows the
    // same board; it runs after every confirmed command, before the report.
    BoardMaintenanceCommands(BoardBrowser& browser, ServiceHosts hosts, AlertPanel& alerts,
                             std::function<void()> showAgain);

    // "Clear Board Title" for the displayed board. True when the user confirmed it.
    bool clearBoardTitle();
    // "Read Names, Dates and Titles Again" for the displayed board. True when the user
    // confirmed it.
    bool readFieldsAgain(const QDateTime& now = QDateTime::currentDateTime());

    // How the alerts name a board: its label "ForumID:KaigishitsuName", or the ID alone while
    // it has no title.
    static QString boardName(const KaigishitsuItem& board);

private:
    // Asks with Cancel as the default; true for the other button.
    bool confirm(QStringView titleKey, const QString& message, QStringView buttonKey);
    void report(QStringView titleKey, const QString& message);

    BoardBrowser& m_browser;
    ServiceHosts m_hosts;
    AlertPanel& m_alerts;
    std::function<void()> m_showAgain;
};

} // namespace tavrel
