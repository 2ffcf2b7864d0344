#pragma once

// Builds the board tree from the Warehouse folder (`makeBrowseKaigishitsuTable`): one board
// item per board log file, in listing order, under forum nodes made in order of first
// appearance. A file that cannot be read is reported, with the choices of DamagedBoardFile,
// and left out unless a backup that reads well takes its place.

#include "app/browse/DamagedBoardFile.h"
#include "app/browse/KaigishitsuItem.h"

#include <QString>

#include <memory>
#include <vector>

namespace tavrel {

class AlertPanel;
class SystemLog;
class Trash;

using KaigishitsuArray = std::vector<std::unique_ptr<KaigishitsuItem>>;

class BoardTreeBuilder
{
public:
    BoardTreeBuilder(AlertPanel& alerts, Trash& trash, SystemLog& log);

    // The forum nodes of the board log files in `warehousePath` (listed by name; names
    // beginning with "." or "_" skipped). A folder that cannot be listed gives no nodes.
    KaigishitsuArray makeBrowseKaigishitsuTable(const QString& warehousePath);

    // The names of `warehousePath` that are board log files to read, in listing order.
    static QStringList boardLogNames(const QString& warehousePath);

    // The choices offered for a damaged board log file, here and when a board is opened.
    DamagedBoardFile& damagedFiles() { return m_damagedFiles; }

private:
    // The board at `path`, read; nullptr when it is damaged and the user leaves it so or
    // moves it to the trash.
    std::unique_ptr<KaigishitsuItem> readBoard(const QString& path);

    SystemLog& m_log;
    DamagedBoardFile m_damagedFiles;
};

} // namespace tavrel
