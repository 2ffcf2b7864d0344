#pragma once

// Emptying the scratch folders of a run (Tmp, ForumTop).

#include <QString>
#include <QStringList>

namespace tavrel {

// Removes every entry of the folder, hidden ones included, except the names in `keep`;
// sub-folders with their contents, symbolic links as links (never what they point to). The
// folder itself stays.
void emptyFolder(const QString& path, const QStringList& keep = {});

// Empties Tmp for a new run, keeping the pages listed as waiting to be cut (UncutPages: those
// a log cutting run has not cut yet, and MyDesk message pages fetched but not cut) and their
// list, so that they are still cut later.
void emptyTmpFolder(const QString& tmpPath);

} // namespace tavrel
