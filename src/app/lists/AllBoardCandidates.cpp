/*
 * Builds the rows of the all-boards selection table from board-list pages. Each block is split
 * into lines: a forum line sets the go command and clears the caption, a caption line sets the
 * forum name, and a board line adds a row carrying both together with the base URL of its type.
 * The rows can then be ticked from the patrol list, and on OK the ticked rows are offered to the
 * editor. The base URLs are computed once in the constructor and indexed by board type.
 */
#include "app/lists/AllBoardCandidates.h"

#include "app/lists/BoardListBlock.h"
#include "app/lists/BoardListLine.h"
#include "app/lists/BoardListPage.h"
#include "app/settings/CommunicationSettingsEditor.h"
#include "platform/SystemLog.h"
#include "store/PatrolEntry.h"
#include "store/SafeName.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace tavrel {

AllBoardCandidates::AllBoardCandidates(const ServiceConfiguration& configuration)
{
    // Made once: every row of a type shares its text.
    for (int type = 0; type < int(BoardListLine::BoardType::Count); ++type)
        m_baseUrls.append(BoardListLine::baseUrl(BoardListLine::BoardType(type), configuration));
}

void AllBoardCandidates::readBlock(QStringView block, QString* goCommand, QString* forumName)
{
    // The go command and forum name are passed by pointer, so they carry over from line to line
    // and from block to block.
    for (const QStringView text : BoardListBlock::lines(block)) {
        const BoardListLine line = BoardListLine::read(text);
        switch (line.kind) {
        case BoardListLine::Kind::Forum:
            *goCommand = line.value;
            forumName->clear();
            break;
        case BoardListLine::Kind::Caption:
            *forumName = line.value;
            break;
        case BoardListLine::Kind::Board:
            m_rows.append(
                {*goCommand, *forumName, false, line.value, line.name, m_baseUrls.at(int(line.type))});
            break;
        default:
            break;
        }
    }
}

void AllBoardCandidates::makeAllBoardDataArray(QStringView page)
{
    m_rows.clear();
    QString goCommand;
    QString forumName;
    // With no complete block the whole page is read, starting with an empty go command and forum
    // name; duplicates are kept here.
    readBlock(BoardListBlock::first(page).value_or(page), &goCommand, &forumName);
}

void AllBoardCandidates::makeAllBoardDataArrayFromCm_Freeboard(const QString& folder, SystemLog& log)
{
    QList<std::pair<QString, QString>> pages;
    const QDir dir(folder);
    // Files are taken in name order; hidden dot-files are skipped without a log entry.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (name.startsWith(u'.'))
            continue;
        if (!isSafeDataName(name)) {
            log.log(u"Skipped board list file with an unusable name: " + name);
            continue;
        }
        if (std::optional<QString> page = BoardListPage::read(dir.filePath(name)))
            pages.append({name, *std::move(page)});
        else
            log.log(u"Could not read board list file: " + dir.filePath(name));
    }
    readForumBoardLists(pages);
}

void AllBoardCandidates::readForumBoardLists(const QList<std::pair<QString, QString>>& pages)
{
    m_rows.clear();
    for (const auto& [name, page] : pages) {
        // The file name stands as the go command until a forum line replaces it; the state
        // restarts with each file.
        QString goCommand = name;
        QString forumName;
        const QList<QStringView> blocks = BoardListBlock::all(page);
        // A page without complete blocks is read whole; otherwise only its blocks are read, and
        // the text outside them is ignored.
        if (blocks.isEmpty())
            readBlock(page, &goCommand, &forumName);
        for (const QStringView block : blocks)
            readBlock(block, &goCommand, &forumName);
    }
    removeDuplicates();
}

void AllBoardCandidates::removeDuplicates()
{
    QSet<QString> seen;
    seen.reserve(m_rows.size());
    // Rows are visited in order, so the first row of each board ID stays. IDs 'x','y','x' keep
    // rows 0 and 1.
    m_rows.removeIf([&seen](const BoardCandidate& row) {
        if (seen.contains(row.keijibanID))
            return true;
        seen.insert(row.keijibanID);
        return false;
    });
}

QList<int> AllBoardCandidates::checkAndAddFromNowTsushinSettei(const QList<PatrolEntry>& comSetArray)
{
    // The first row of every board ID.
    QHash<QString, int> firstRow;
    firstRow.reserve(m_rows.size());
    // Walking backward makes the earliest index overwrite later ones: an ID at rows 2 and 5 maps
    // to 2.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i)
        firstRow.insert(m_rows.at(i).keijibanID, i);
    QList<int> ticked;
    for (const PatrolEntry& entry : comSetArray) {
        const auto found = firstRow.constFind(entry.bbsID);
        if (found == firstRow.cend())
            continue;
        // Ticks are only added, never cleared, and patrol entries absent from the table are
        // skipped.
        m_rows[*found].selected = true;
        // A board listed twice in the patrol list appears once in the result.
        if (!ticked.contains(*found))
            ticked.append(*found);
    }
    return ticked;
}

int AllBoardCandidates::selectFromAllBoardOK(CommunicationSettingsEditor& editor) const
{
    int added = 0;
    for (const BoardCandidate& row : m_rows) {
        // Only additions that the editor accepts are counted.
        if (row.selected && editor.addBoardFromBoardList(row.keijibanID, row.accessURL))
            ++added;
    }
    return added;
}

QString AllBoardCandidates::rowText(const BoardCandidate& row)
{
    return row.goCommand + u' ' + row.jpnForumName + u" : " + row.keijibanID + u" (" + row.keijibanName +
           u')';
}

} // namespace tavrel
