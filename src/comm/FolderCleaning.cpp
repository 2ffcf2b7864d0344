/*
 * Empties scratch folders entry by entry, skipping the names given to keep. The Tmp variant takes
 * its keep list from UncutPages for that folder.
 */
#include "FolderCleaning.h"

#include "store/UncutPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavrel {

void emptyFolder(const QString& path, const QStringList& keep)
{
    const QDir folder(path);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (keep.contains(entry.fileName()))
            continue;
        // Symbolic links, including links to folders, go to QFile::remove, so only the link goes
        // and the target's contents are untouched.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

void emptyTmpFolder(const QString& tmpPath)
{
    emptyFolder(tmpPath, UncutPages(tmpPath).namesToKeep());
}

} // namespace tavrel
