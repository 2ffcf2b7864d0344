/*
 * Builds the work list of one log cutting run from the files in Tmp. Each page's path goes into
 * `pages` and its Warehouse file into `targets` at the same index, so the two lists stay aligned;
 * each target also joins `boards` once, in first-seen order. LogCutRun walks `pages` by index and
 * reads `targets` and `boards` back through boardsBefore and pageNames.
 */
#include "app/logcut/LogCutPages.h"

#include "store/DataFolder.h"

#include <QDir>

namespace tavrel {

LogCutPages LogCutPages::fromDataFolder(const DataFolder& dataFolder)
{
    return fromDataFolder(dataFolder, {});
}

LogCutPages LogCutPages::fromDataFolder(const DataFolder& dataFolder, const QStringList& only)
{
    LogCutPages result;
    const QDir tmp(dataFolder.tmpPath());
    const QDir warehouse(dataFolder.warehousePath());
    const QStringList names = tmp.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        // Names starting with "." or "_" are skipped before the `only` filter. A name in `only`
        // that has no file in Tmp gives nothing.
        if (name.startsWith(u'.') || name.startsWith(u'_') || (!only.isEmpty() && !only.contains(name)))
            continue;
        const QString target = warehouse.filePath(boardIdentifierOf(name));
        result.pages.append(tmp.filePath(name));
        result.targets.append(target);
        if (!result.boards.contains(target))
            result.boards.append(target);
    }
    return result;
}

QString LogCutPages::boardIdentifierOf(const QString& pageName)
{
    // A dot at position 0, or no dot at all, keeps the whole name: "board.3" gives "board",
    // "a.b.2" gives "a.b" and ".x" stays ".x".
    const qsizetype dot = pageName.lastIndexOf(u'.');
    return dot > 0 ? pageName.left(dot) : pageName;
}

QStringList LogCutPages::pageNames() const
{
    QStringList names;
    names.reserve(pages.size());
    for (const QString& page : pages)
        names.append(page.mid(page.lastIndexOf(u'/') + 1));
    return names;
}

QStringList LogCutPages::boardsBefore(qsizetype end) const
{
    QStringList result;
    // An `end` past the list stops at its size; zero or a negative `end` gives an empty list.
    for (qsizetype i = 0; i < qMin(end, targets.size()); ++i) {
        if (!result.contains(targets[i]))
            result.append(targets[i]);
    }
    return result;
}

void LogCutPages::clear()
{
    pages.clear();
    targets.clear();
    boards.clear();
}

} // namespace tavrel
