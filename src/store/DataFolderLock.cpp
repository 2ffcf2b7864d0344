#include "DataFolderLock.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

DataFolderLock::DataFolderLock(const QString& dataFolderPath)
    : m_dataFolderPath(QDir::cleanPath(dataFolderPath))
    , m_lock(m_dataFolderPath + u'/' + lockFileName())
{
    // Only a dead holder makes a lock stale, never its age.
    m_lock.setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() = default;

QString DataFolderLock::lockFileName()
{
    return QStringLiteral(".tavrel.lock");
}

QString DataFolderLock::lockFilePath() const
{
    return m_dataFolderPath + u'/' + lockFileName();
}

bool DataFolderLock::tryLock(QString* message)
{
    if (m_lock.isLocked())
        return true;
    if (m_lock.tryLock(0))
        return true;
    if (!message)
        return false;
    if (m_lock.error() == QLockFile::LockFailedError) {
        const std::optional<Holder> who = holder();
        *message = u"The data folder " + m_dataFolderPath + u" is in use by " +
                   (who ? describe(*who) : QStringLiteral("another program")) + u'.';
    } else if (!QFileInfo(m_dataFolderPath).isDir()) {
        *message = u"The data folder " + m_dataFolderPath + u" does not exist.";
    } else {
        *message = u"The data folder " + m_dataFolderPath + u" cannot be locked: " + lockFilePath() +
                   (m_lock.error() == QLockFile::PermissionError ? u" cannot be created (permission denied)."
                                                                 : u" cannot be created.");
    }
    return false;
}

void DataFolderLock::unlock()
{
    m_lock.unlock();
}

std::optional<DataFolderLock::Holder> DataFolderLock::holder() const
{
    Holder who;
    if (!m_lock.getLockInfo(&who.pid, &who.hostName, &who.appName))
        return std::nullopt;
    return who;
}

QString DataFolderLock::describe(const Holder& holder)
{
    const QString name = holder.appName.isEmpty() ? QStringLiteral("a program") : holder.appName;
    QString where = u"process " + QString::number(holder.pid);
    if (!holder.hostName.isEmpty())
        where += u" on " + holder.hostName;
    return name + u" (" + where + u')';
}

} // namespace tavrel
