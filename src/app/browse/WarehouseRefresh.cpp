/*
 * Compares the Warehouse folder with its snapshot. When files changed from outside, it saves the
 * shown board, rebuilds through makeTableNow and puts the reader back in place. The place is taken
 * before the save and the rebuild, and restored last.
 */
#include "WarehouseRefresh.h"

#include "app/browse/BoardBrowser.h"
#include "app/browse/BoardMarksMerge.h"
#include "app/browse/BoardPlace.h"
#include "app/browse/KaigishitsuItem.h"
#include "platform/SystemLog.h"
#include "store/BoardLogFile.h"

#include <QFileInfo>

namespace tavrel {

WarehouseRefresh::WarehouseRefresh(const Collaborators& collaborators, WarehouseSnapshot& snapshot)
    : m_with(collaborators)
    , m_snapshot(snapshot)
{}

bool WarehouseRefresh::refreshIfChanged()
{
    // An empty isBusy counts as not busy. While busy, nothing is compared; the busy run rebuilds
    // the tree itself when it ends.
    if (m_with.isBusy && m_with.isBusy())
        return false;
    const QStringList changed = m_snapshot.changedFiles();
    if (changed.isEmpty())
        return false;
    m_with.log.log(u"Boards changed by another program : " + changed.join(u", "));

    BoardBrowser& browser = m_with.browser;
    const BoardPlace place = BoardPlace::of(browser);
    const KaigishitsuItem* shown = browser.displayedBoard();
    // Only when the shown board's own file changed are its marks merged onto the new file;
    // otherwise the usual save writes the board.
    if (shown && changed.contains(QFileInfo(shown->fullPath()).fileName()))
        saveOntoChangedFile();
    else
        browser.saveNowHyoujiKaigishitu();
    // With no makeTableNow set, nothing rebuilds or takes a new snapshot, so the same files are
    // reported again on the next call.
    if (m_with.makeTableNow)
        m_with.makeTableNow();
    place.restoreIn(browser);
    return true;
}

void WarehouseRefresh::saveOntoChangedFile()
{
    BoardBrowser& browser = m_with.browser;
    const KaigishitsuItem* shown = browser.displayedBoard();
    const QString path = shown->fullPath();
    // Only a list read from this very file carries marks for it.
    if (browser.list().sourcePath() != path || !shown->header())
        return;
    QString error;
    std::optional<BoardLogFile> file = BoardLogFile::read(path, &error);
    if (!file) {
        // Gone or unreadable now: nothing to put the marks onto, and nothing is overwritten.
        m_with.log.log(u"Could not keep the marks of the board shown : " + error);
        return;
    }
    BoardMarksMerge::apply(*file, *shown->header(), browser.list().messageArray());
    if (!file->write(path, &error))
        m_with.log.log(u"Could not save the board : " + error);
}

} // namespace tavrel
