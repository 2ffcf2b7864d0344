#pragma once

// The pages of Tmp that a log cutting run was given and has not cut yet. They are listed in a
// dot-file of Tmp (which every listing of Tmp ignores), so that a stop, a failed cut or a kill
// does not lose them: the list is written when a run starts and shortened as each page is
// cut; it is gone when every page is cut. Whatever empties Tmp keeps these pages and the
// list, and the next run cuts them first.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrel {

class UncutPages
{
public:
    explicit UncutPages(QString tmpPath);

    // The file name of the list in Tmp.
    static constexpr QStringView listFileName = u".UncutPages";

    // The names listed that still stand in Tmp as files, in the list's order; names that are
    // not plain page names are left out. Empty when there is no list or it cannot be read.
    QStringList names() const;
    // The entries of Tmp that must survive its emptying: the pages listed and the list itself
    // (nothing when no page is waiting).
    QStringList namesToKeep() const;

    // Replaces the list; an empty list removes the file. False (with the reason) when it
    // could not be written or removed.
    bool write(const QStringList& names, QString* error = nullptr) const;

private:
    QString listPath() const;

    QString m_tmpPath;
};

} // namespace tavrel
