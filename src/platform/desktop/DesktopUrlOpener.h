#pragma once

// The desktop's handler for web addresses: xdg-open when it is installed (its quick failure,
// when nothing handles the address, is reported), else QDesktopServices, which looks for a
// browser itself.

#include "platform/UrlOpener.h"

namespace tavrel {

class DesktopUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QString& url) override;
};

} // namespace tavrel
