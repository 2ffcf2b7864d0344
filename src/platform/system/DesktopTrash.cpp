/*
 * Moves files to the desktop trash and reports whether that worked.
 */
#include "DesktopTrash.h"

#include <QFile>

namespace tavrel {

bool DesktopTrash::moveToTrash(const QString& path)
{
    // Gives false when the file could not be moved.
    return QFile::moveToTrash(path);
}

} // namespace tavrel
