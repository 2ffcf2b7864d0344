/*
 * Filters link addresses by scheme before passing them to the opener, and reports any address that
 * nothing opened.
 */
#include "LinkOpening.h"

#include "platform/UrlOpener.h"
#include "store/KeyedAlert.h"
#include "uitexts/UiTexts.h"

#include <QUrl>

namespace tavrel {

bool LinkOpening::isOpenable(const QString& url)
{
    // The scheme is lowercased, so "HTTPS:" passes too.
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

bool LinkOpening::open(const QString& url, UrlOpener& urls, AlertPanel& alerts)
{
    if (!isOpenable(url))
        return false;
    if (urls.openUrl(url))
        return true;
    // The address is put into the message through arg, so it can be copied.
    showOkAlertText(alerts, u"LinkNotOpenedTitle", uiText(u"LinkNotOpenedMessage").arg(url));
    return false;
}

} // namespace tavrel
