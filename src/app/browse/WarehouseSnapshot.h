#pragma once

// What the board tree was built from: the board log files of Warehouse with their sizes and
// modification times. Compared with the folder as it is now, it tells which boards another
// program added, removed or rewrote since. Files this program writes itself are noted as it
// writes them, so that only changes from outside count.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace tavrel {

class WarehouseSnapshot
{
public:
    explicit WarehouseSnapshot(QString warehousePath = {});

    QString warehousePath() const { return m_path; }
    void setWarehousePath(const QString& path);

    // Takes the folder as it is now (after the board tree was built from it).
    void take();
    // A file this program has just written: its new state is not a change.
    void noteOwnWrite(const QString& path);
    // The names of the board log files added, removed or changed since; sorted.
    QStringList changedFiles() const;

private:
    struct Stamp
    {
        qint64 size = -1;
        QDateTime modified;

        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    using Stamps = QHash<QString, Stamp>;

    static Stamp stampOf(const QString& path);
    Stamps current() const;

    QString m_path;
    Stamps m_stamps;
};

} // namespace tavrel
