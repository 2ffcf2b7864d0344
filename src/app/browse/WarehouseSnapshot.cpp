/*
 * Keeps a map from name to size and modification time for the Warehouse folder's files, and
 * compares it with a fresh listing. take records the folder after a build, noteOwnWrite patches in
 * this program's own writes one file at a time, and changedFiles reports differences in both
 * directions.
 */
#include "WarehouseSnapshot.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

WarehouseSnapshot::WarehouseSnapshot(QString warehousePath)
    : m_path(std::move(warehousePath))
{}

void WarehouseSnapshot::setWarehousePath(const QString& path)
{
    m_path = path;
    // Until take runs again, every file in the new folder counts as changed, because the map is
    // empty.
    m_stamps.clear();
}

WarehouseSnapshot::Stamp WarehouseSnapshot::stampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified()};
}

WarehouseSnapshot::Stamps WarehouseSnapshot::current() const
{
    Stamps stamps;
    if (m_path.isEmpty())
        return stamps;
    // The names the board tree lists: no dot-names (temporary files), no "_" names.
    const QDir warehouse(m_path);
    for (const QString& name : warehouse.entryList(QDir::Files)) {
        if (name.startsWith(u'.') || name.startsWith(u'_'))
            continue;
        stamps.insert(name, stampOf(warehouse.filePath(name)));
    }
    return stamps;
}

void WarehouseSnapshot::take()
{
    m_stamps = current();
}

void WarehouseSnapshot::noteOwnWrite(const QString& path)
{
    const QFileInfo info(path);
    // Writes outside the folder are ignored; both paths are compared cleaned, so "a/./b" and "a/b"
    // match.
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(m_path))
        return;
    const Stamp stamp = stampOf(path);
    if (stamp.size < 0)
        m_stamps.remove(info.fileName());
    else
        m_stamps.insert(info.fileName(), stamp);
}

QStringList WarehouseSnapshot::changedFiles() const
{
    const Stamps now = current();
    QStringList changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto before = m_stamps.constFind(it.key());
        if (before == m_stamps.cend() || !(*before == it.value()))
            changed.append(it.key());
    }
    // Names in the snapshot that are gone now count as removed.
    for (auto it = m_stamps.cbegin(); it != m_stamps.cend(); ++it) {
        if (!now.contains(it.key()))
            changed.append(it.key());
    }
    changed.sort();
    return changed;
}

} // namespace tavrel
