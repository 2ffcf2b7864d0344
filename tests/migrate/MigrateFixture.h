#pragma once

// A data folder and a preferences file naming it, for host converter tests, with files
// that hold the old hosts (the compiled-in configuration's).

#include "store/DataFolder.h"
#include "store/PropertyList.h"
#include "store/ServiceConfiguration.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QStringList>

namespace tavrel::test {

// A text as a property-list value (a concatenation needs the QString first).
inline PlistValue str(const QString& text)
{
    return text;
}

struct Hosts
{
    ServiceConfiguration configuration;
    QString oldBoard = configuration.boardHostELegacy();
    QString newBoard = configuration.boardHostE();
    QString oldMember = configuration.memberHostLegacy();
    QString newMember = configuration.memberHost();

    QString oldBoardURL(const QString& id) const { return u"http://" + oldBoard + u"/mes/cf_wrent/" + id; }
    QString newBoardURL(const QString& id) const { return u"http://" + newBoard + u"/mes/cf_wrent/" + id; }
};

class MigrateFolder
{
public:
    MigrateFolder()
        : m_preferences(m_dir.filePath(QStringLiteral("config/org.tavrel.Tavrel.plist")))
        , m_data(DataFolder::create(m_dir.makeDir(QStringLiteral("data"))).value())
    {
        m_dir.makeDir(QStringLiteral("config"));
        PlistDict preferences;
        preferences.insert(QStringLiteral("TVLFolderPath"), m_data.path());
        writePreferences(preferences);
    }

    QString preferencesPath() const { return m_preferences; }
    const DataFolder& data() const { return m_data; }
    TempDir& dir() { return m_dir; }

    void writePreferences(const PlistDict& preferences) const
    {
        if (!PropertyList::writeFile(m_preferences, preferences))
            qFatal("cannot write the test preferences");
    }

    // A communication settings file with one old-style board and one forum top entry.
    QString writeAccessFile(const QString& name) const
    {
        PlistDict entry{
            {QStringLiteral("BbsID"), name},
            {QStringLiteral("JushinURL"), m_hosts.oldBoardURL(QString())},
            {QStringLiteral("URLFormat"), str(m_hosts.oldBoardURL(name) + u"/wr_page=%d/wr_type=M")}};
        PlistDict top{{QStringLiteral("ForumID"), QStringLiteral("f1")},
                      {QStringLiteral("ForumTopURL"), str(u"http://" + m_hosts.oldMember + u"/forum/f1/")}};
        PlistDict root{{QStringLiteral("JunkaiArray"), PlistArray{entry}},
                       {QStringLiteral("ForumTopDownloadArray"), PlistArray{top}}};
        return write(m_data.accessPath() + u'/' + name, root);
    }

    // A board log file whose post link and message links name the old host.
    QString writeBoardFile(const QString& name) const
    {
        PlistArray body;
        for (int n = 1; n <= 3; ++n)
            body.append(PlistDict{
                {QStringLiteral("Number"), QString::number(n)},
                {QStringLiteral("CommentURL"), str(m_hosts.oldBoardURL(name) + u"/c" + QString::number(n))}});
        PlistDict root{{QStringLiteral("Header"),
                        PlistDict{{QStringLiteral("ForumID"), name},
                                  {QStringLiteral("PostURL"), str(m_hosts.oldBoardURL(name) + u"/post")}}},
                       {QStringLiteral("Body"), body}};
        return write(m_data.warehousePath() + u'/' + name, root);
    }

    static QString write(const QString& path, const PlistDict& root)
    {
        if (!PropertyList::writeFile(path, root))
            qFatal("cannot write a test file");
        return path;
    }

    // Whether a file written above still names an old host, or names only new ones.
    bool namesOldHost(const QString& path) const
    {
        const QByteArray bytes = readFile(path);
        return bytes.contains((u'/' + m_hosts.oldBoard + u'/').toUtf8()) ||
               bytes.contains((u'/' + m_hosts.oldMember + u'/').toUtf8());
    }

    const Hosts& hosts() const { return m_hosts; }

private:
    TempDir m_dir;
    Hosts m_hosts;
    QString m_preferences;
    DataFolder m_data;
};

} // namespace tavrel::test
