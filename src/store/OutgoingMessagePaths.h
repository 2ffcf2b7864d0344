#pragma once

// Where an editor saves an outgoing message (the target) and the file it was opened from (the
// source).

#include "store/PlistValue.h"

#include <QString>

namespace tavrel {

struct OutgoingMessagePaths
{
    QString target;
    QString source; // empty for a new message

    // A new message: target Post/<name>, no source.
    static OutgoingMessagePaths forNew(const QString& postFolder, const QString& name);
    // A file opened from disk: the target is its "savedPostFilePath" when present and not
    // empty, otherwise the file itself; the source is the file.
    static OutgoingMessagePaths forOpened(const QString& pickedPath, const PlistDict& dict);
};

// True when both paths name the same file (the same path once cleaned, or the same file on
// disk through links).
bool isSameFile(const QString& a, const QString& b);

} // namespace tavrel
