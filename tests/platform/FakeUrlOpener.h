#pragma once

// URL opener for tests: records every address asked for; can play a desktop where no
// program opens anything.

#include "platform/UrlOpener.h"

#include <QStringList>

namespace tavrel::test {

class FakeUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QString& url) override
    {
        m_urls.append(url);
        return m_opens;
    }

    const QStringList& urls() const { return m_urls; }
    void setNothingOpens(bool nothingOpens) { m_opens = !nothingOpens; }

private:
    QStringList m_urls;
    bool m_opens = true;
};

} // namespace tavrel::test
