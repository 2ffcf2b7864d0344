#pragma once

// Opening a web address with the user's default browser.

#include <QString>

namespace tavrel {

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    // False when no program could be started for it.
    virtual bool openUrl(const QString& url) = 0;
};

} // namespace tavrel
