#include "SafeName.h"

#include <QString>

namespace tavrel {

namespace {

// Names the data folder itself uses (see DataFolder), which no board or forum may take: the
// MyDesk message log and pages, the sub-folders, and the files at its top.
constexpr QStringView kReservedNames[] = {
    u"message",
    u"Tmp",
    u"Post",
    u"Access",
    u"Warehouse",
    u"ForumList",
    u"ForumTop",
    u"cm_freeboardList",
    u"Drafts",
    u"SentMessages",
    u"nifty_Login_cookies.txt",
    u"next_cookies.txt",
    u"cm_freeboard_all.html",
};

bool hasControlCharacter(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

bool isReservedName(QStringView name)
{
    for (const QStringView reserved : kReservedNames) {
        if (name.compare(reserved, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool isSafeFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.startsWith(u'-'))
        return false;
    return !name.contains(u'/') && !hasControlCharacter(name);
}

bool isSafeDataName(QStringView name)
{
    // Checked in characters first, so that a long name is refused without converting it.
    if (name.size() > kMaxDataNameLength || name.toUtf8().size() > kMaxDataNameLength)
        return false;
    return isSafeFileName(name) && !name.startsWith(u'.') && !name.contains(u"..") && !isReservedName(name);
}

bool isAcceptableUrl(QStringView url)
{
    const bool schemeOk =
        url.startsWith(u"http://", Qt::CaseInsensitive) || url.startsWith(u"https://", Qt::CaseInsensitive);
    return schemeOk && !hasControlCharacter(url);
}

} // namespace tavrel
