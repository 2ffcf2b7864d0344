/*
 * Hands a web or file address to the desktop's default handler.
 */
#include "platform/desktop/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tavrel {

bool DesktopUrlOpener::openUrl(const QString& url)
{
    // StrictMode refuses a malformed address instead of correcting it quietly.
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

} // namespace tavrel
