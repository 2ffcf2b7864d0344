/*
 * Wraps BoardMaintenance in dialogs. Each command checks the displayed board, asks the user
 * through a two-button alert, runs a fresh BoardMaintenance built from the stored browser and
 * hosts, calls m_showAgain to redisplay the board, and reports the result. The return value tells
 * only whether the user went on past the question, not whether the save worked.
 */
#include "app/maintenance/BoardMaintenanceCommands.h"

#include "app/browse/BoardBrowser.h"
#include "app/maintenance/BoardMaintenance.h"
#include "platform/AlertPanel.h"
#include "uitexts/UiTexts.h"

namespace tavrel {

BoardMaintenanceCommands::BoardMaintenanceCommands(BoardBrowser& browser, ServiceHosts hosts,
                                                   AlertPanel& alerts, std::function<void()> showAgain)
    : m_browser(browser)
    , m_hosts(std::move(hosts))
    , m_alerts(alerts)
    , m_showAgain(std::move(showAgain))
{}

QString BoardMaintenanceCommands::boardName(const KaigishitsuItem& board)
{
    // The board's ID stands in when its table title is empty; otherwise kaigishitsuTitle is shown.
    return board.kaigishitsuTitleForTable().isEmpty() ? board.kaigishitsuID() : board.kaigishitsuTitle();
}

bool BoardMaintenanceCommands::confirm(QStringView titleKey, const QString& message, QStringView buttonKey)
{
    // The first button is the default one: a stray Return changes nothing.
    const AlertAnswer answer =
        m_alerts.runAlert({uiText(titleKey), message, {uiText(u"CancelButton"), uiText(buttonKey)}});
    // Only an Alternate answer goes on; every other answer counts as no.
    return answer == AlertAnswer::Alternate;
}

void BoardMaintenanceCommands::report(QStringView titleKey, const QString& message)
{
    m_alerts.runAlert({uiText(titleKey), message, {uiText(u"OK")}});
}

bool BoardMaintenanceCommands::clearBoardTitle()
{
    const KaigishitsuItem* board = m_browser.displayedBoard();
    // The same rule as BoardMaintenance::deleteKaigishitsuName, which returns false when the
    // selected and displayed boards differ.
    if (!board || board != m_browser.selectedBoard())
        return false;
    // Names go in as arguments of the texts, never as the texts themselves.
    const QString name = boardName(*board);
    // With no title to clear, the user is told so and false is returned without asking.
    if (board->kaigishitsuTitleForTable().isEmpty()) {
        report(u"DeleteKaigishitsuNameAlertTitle", uiText(u"DeleteKaigishitsuNameNothingMessage").arg(name));
        return false;
    }
    if (!confirm(u"DeleteKaigishitsuNameAlertTitle", uiText(u"DeleteKaigishitsuNameAlertMessage").arg(name),
                 u"DeleteKaigishitsuNameButton"))
        return false;
    const bool saved = BoardMaintenance(m_browser, m_hosts).deleteKaigishitsuName();
    // Shown again from the file either way: after a failed save the title is still there.
    if (m_showAgain)
        m_showAgain();
    // A failed save gets no report here.
    if (saved)
        report(u"DeleteKaigishitsuNameAlertTitle", uiText(u"DeleteKaigishitsuNameDoneMessage").arg(name));
    return true;
}

bool BoardMaintenanceCommands::readFieldsAgain(const QDateTime& now)
{
    const KaigishitsuItem* board = m_browser.displayedBoard();
    if (!board)
        return false;
    const QString name = boardName(*board);
    // The count in the question is the list's size before the reading; the report uses the count
    // BoardMaintenance read.
    const QString messages = QString::number(m_browser.list().size());
    if (!confirm(u"RefindMessengerNameAlertTitle",
                 uiText(u"RefindMessengerNameAlertMessage").arg(name, messages),
                 u"RefindMessengerNameButton"))
        return false;
    const BoardMaintenance::Reread reread = BoardMaintenance(m_browser, m_hosts).refindMessengerName(now);
    if (m_showAgain)
        m_showAgain();
    // With no change nothing was written, and the report gives only how many messages were read.
    if (reread.changedMessages == 0) {
        report(u"RefindMessengerNameAlertTitle",
               uiText(u"RefindMessengerNameNothingMessage").arg(name, QString::number(reread.messages)));
    } else if (reread.saved) {
        report(u"RefindMessengerNameAlertTitle",
               uiText(u"RefindMessengerNameDoneMessage")
                   .arg(name, QString::number(reread.changedMessages), QString::number(reread.messages),
                        QString::number(reread.names), QString::number(reread.dates),
                        QString::number(reread.titles), QString::number(reread.commentAddresses)));
    }
    // A failed save was reported by the save point, with the system's reason.
    return true;
}

} // namespace tavrel
