#pragma once

// The client's argument lists of the forum list window's downloads. They go through the
// all-access proxy only (when it is on) and carry no cookies and no login. Each page is saved
// under a dot-named temporary name first ("-o" + that name, "-f", the URL) and renamed over
// the list file only when the client succeeded, so a failed or stopped download leaves the
// previous list file as it was.

#include <QString>
#include <QStringList>

namespace tavrel {

class ServiceConfiguration;

namespace forumlist {

// The forum list page's name in ForumList.
inline constexpr QStringView kForumListFile = u"forum_list.html";

// The temporary name a page is downloaded to: "." + name + ".download".
QString temporaryName(const QString& name);

// "http://" + ForumHost + "/fwebkk/cm_freeboard/forum_list.html".
QString defaultForumListUrl(const ServiceConfiguration& configuration);
// The forum list page: proxy argument (when not empty), -o, -f, the URL.
QStringList forumListArguments(const QString& proxyArgument, const QString& url);

// How many URLs a forum's board-list page is tried at: attempts 0 to kLastAttempt.
inline constexpr int kLastAttempt = 3;
// The board-list page URL of an attempt: 0 the forum's own ("BBSINI="), 1 on ForumHost,
// 2 on PortalHost, 3 on ForumHost under /fwebkk/cm_freeboard/. The go command is put in as
// text.
QString boardInfoUrl(int attempt, const QString& ownUrl, const QString& goCommand,
                     const ServiceConfiguration& configuration);
// A forum's board-list page, saved in cm_freeboardList under its go command.
QStringList boardInfoArguments(const QString& proxyArgument, const QString& goCommand, const QString& url);

// The percentage at the start of a block of the client's progress meter (skip characters
// before it passed over), clamped to 0..100; 0 when there is none.
int progressPercent(QByteArrayView block);

} // namespace forumlist
} // namespace tavrel
