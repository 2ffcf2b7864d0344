#pragma once

// The desktop's handler for web addresses, through QDesktopServices (xdg-open on Linux).

#include "platform/UrlOpener.h"

namespace tavrel {

class DesktopUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QString& url) override;
};

} // namespace tavrel
