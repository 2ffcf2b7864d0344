#pragma once

// The cookie files of the data folder: "nifty_Login_cookies.txt" holds the response headers
// of the last exchange that set cookies and is sent back with "-b"; "next_cookies.txt" is
// where requests that send it dump their response headers.
//
// They hold the session, a credential: the HTTP client makes every file with no access for
// others (TransferTask), and the files here are kept at 0600 in a folder of 0700.

#include <QString>

namespace tavrel {

// Replaces the cookie file by the next cookie file when the latter holds a "Set-Cookie:"
// header (in any letter case, not at its very start). Otherwise nothing changes and the next
// file stays to be overwritten by the next dump. The replacement is one atomic rename, and the
// new cookie file is then readable by its owner only.
// Returns true when the cookie file was replaced.
bool checkAndExchangeCookieFile(const QString& cookiePath, const QString& nextCookiePath);

// Removes both files, so that a run starts without cookies, and closes their folder to
// others (mode 0700). Returns "" or what failed, naming the path and the system's reason.
QString deleteCookieFiles(const QString& cookiePath, const QString& nextCookiePath);

// Gives the folder of the cookie files mode 0700 and each cookie file there mode 0600.
// Returns "" or what failed, naming the path and the system's reason.
QString makeCookieFilesPrivate(const QString& cookiePath, const QString& nextCookiePath);

} // namespace tavrel
