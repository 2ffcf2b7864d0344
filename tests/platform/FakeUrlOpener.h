#pragma once

// URL opener for tests: records every address asked for.

#include "platform/UrlOpener.h"

#include <QStringList>

namespace tavrel::test {

class FakeUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QString& url) override
    {
        m_urls.append(url);
        return true;
    }

    const QStringList& urls() const { return m_urls; }

private:
    QStringList m_urls;
};

} // namespace tavrel::test
