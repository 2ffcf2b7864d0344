#pragma once

// Opening a link of a message: web and mail addresses go to the desktop's handler, anything
// else in a stored page is ignored. When no program takes the address, an alert shows it so
// that it can be copied from there.

#include <QString>

namespace tavrel {

class AlertPanel;
class UrlOpener;

class LinkOpening
{
public:
    // True for http, https and mailto addresses (the scheme in any case).
    static bool isOpenable(const QString& url);
    // Opens `url` when it is openable; false when it is not or nothing opened it (the alert
    // has then been shown).
    static bool open(const QString& url, UrlOpener& urls, AlertPanel& alerts);
};

} // namespace tavrel
