#pragma once

// The candidates of the all-boards selection sheet (`allBoardDataArray`), read from the
// all-board list file ("cm_freeboard_all.html") or from the forum board-list files of
// cm_freeboardList, the boards already patrolled ticked, and the OK that adds every ticked
// board the patrol list does not have yet.

#include "app/lists/BoardCandidate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrel {

class CommunicationSettingsEditor;
class ServiceConfiguration;
class SystemLog;
struct PatrolEntry;

class AllBoardCandidates
{
public:
    explicit AllBoardCandidates(const ServiceConfiguration& configuration);

    // From the all-board list page's text (`makeAllBoardDataArray`): its first block, or the
    // whole page when it has none. A board listed twice gives two rows.
    void makeAllBoardDataArray(QStringView page);
    // From the forum board-list files in `folder` (`makeAllBoardDataArrayFromCm_Freeboard`):
    // each file whose name is a safe list name, in name order, its go command the file name;
    // every complete block of a file, or the whole file when it has none. Only the first row
    // of each board ID stays. Files with unsafe names are skipped and logged.
    void makeAllBoardDataArrayFromCm_Freeboard(const QString& folder, SystemLog& log);
    // The same from texts already read, as (go command, page) pairs.
    void readForumBoardLists(const QList<std::pair<QString, QString>>& pages);

    // Ticks the first row of every board of the patrol list (`checkAndAddFromNowTsushinSettei`)
    // and returns the ticked rows in patrol list order.
    QList<int> checkAndAddFromNowTsushinSettei(const QList<PatrolEntry>& comSetArray);

    // OK (`selectFromAllBoardOK:`): adds every ticked board, in table order, that the editor's
    // patrol list does not have; returns how many were added.
    int selectFromAllBoardOK(CommunicationSettingsEditor& editor) const;

    const QList<BoardCandidate>& rows() const { return m_rows; }
    QList<BoardCandidate>& rows() { return m_rows; }

    // The text of a row in the sheet: "goCommand jpnForumName : keijibanID (keijibanName)".
    static QString rowText(const BoardCandidate& row);

private:
    // Reads the lines of one block; the go command and forum name carry over.
    void readBlock(QStringView block, QString* goCommand, QString* forumName);
    void removeDuplicates();

    // The board server base URL of each board type.
    QStringList m_baseUrls;
    QList<BoardCandidate> m_rows;
};

} // namespace tavrel
