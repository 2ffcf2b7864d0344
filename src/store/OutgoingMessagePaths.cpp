/*
 * Builds the paths an editor saves to, and compares two paths for naming one file.
 */
#include "OutgoingMessagePaths.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

bool isSameFile(const QString& a, const QString& b)
{
    // Cleaned absolute paths settle the common case without touching the disk.
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath follows links but is empty for a missing file, so two missing files match
    // only through the cleaned-path test above.
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

OutgoingMessagePaths OutgoingMessagePaths::forNew(const QString& postFolder, const QString& name)
{
    return {QDir(postFolder).filePath(name), QString()};
}

OutgoingMessagePaths OutgoingMessagePaths::forOpened(const QString& pickedPath, const PlistDict& dict)
{
    const QString saved = dict.string(u"savedPostFilePath");
    // An absent or empty savedPostFilePath falls back to the picked file, so saving writes back
    // where the file was opened.
    return {saved.isEmpty() ? pickedPath : saved, pickedPath};
}

} // namespace tavrel
