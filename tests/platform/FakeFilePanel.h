#pragma once

// Open panel for tests: answers from a queue of choices (nothing = cancel) and records every
// request. An empty queue cancels.

#include "platform/FilePanel.h"

#include <QList>

namespace tavrel::test {

class FakeFilePanel : public FilePanel
{
public:
    std::optional<QString> chooseFile(const FilePanelRequest& request) override
    {
        m_requests.append(request);
        return m_choices.isEmpty() ? std::nullopt : m_choices.takeFirst();
    }

    void queueChoice(std::optional<QString> choice) { m_choices.append(std::move(choice)); }
    const QList<FilePanelRequest>& requests() const { return m_requests; }

private:
    QList<std::optional<QString>> m_choices;
    QList<FilePanelRequest> m_requests;
};

} // namespace tavrel::test
