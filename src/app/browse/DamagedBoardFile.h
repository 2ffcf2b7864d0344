#pragma once

// What the user may do with a board log file that cannot be read, wherever the damage shows
// (building the board tree, opening a board): leave it, move it to the trash, or, when it has
// a backup, put the newest backup in its place (the damaged file then goes to the trash, so
// nothing is lost). The alert names the file; the reading's own message goes to the log.

#include <QString>

namespace tavrel {

class AlertPanel;
class SystemLog;
class Trash;

class DamagedBoardFile
{
public:
    enum class Choice
    {
        Kept,     // the file stays as it is
        Trashed,  // the file is in the trash; the board is gone
        Restored, // the newest backup now holds the board log file's name
    };

    DamagedBoardFile(AlertPanel& alerts, Trash& trash, SystemLog& log);

    // Reports the damaged file at `path` (`reason`: what the reading found) and does what the
    // user chooses. A step that fails is logged and leaves the files as they are.
    Choice offer(const QString& path, const QString& reason);

private:
    AlertPanel& m_alerts;
    Trash& m_trash;
    SystemLog& m_log;
};

} // namespace tavrel
