/*
 * Stands in for the open and save panels. Each call first records its request, then returns the
 * next queued choice for that kind of panel, or nullopt, meaning cancel, when that queue is empty.
 * The open and save queues are independent.
 */
#pragma once

// Open and save panels for tests: answer from queues of choices (nothing = cancel; an empty
// queue cancels) and record every request.

#include "platform/FilePanel.h"

#include <QList>

namespace tavrel::test {

class FakeFilePanel : public FilePanel
{
public:
    std::optional<QString> chooseFileToOpen(const FilePanelRequest& request) override
    {
        m_openRequests.append(request);
        // takeFirst consumes the choice, so each queued entry answers exactly one call. A queued
        // nullopt answers its call with cancel.
        return m_openChoices.isEmpty() ? std::nullopt : m_openChoices.takeFirst();
    }
    std::optional<QString> chooseFileToSave(const FilePanelRequest& request) override
    {
        m_saveRequests.append(request);
        return m_saveChoices.isEmpty() ? std::nullopt : m_saveChoices.takeFirst();
    }

    void queueOpenChoice(std::optional<QString> choice) { m_openChoices.append(std::move(choice)); }
    void queueSaveChoice(std::optional<QString> choice) { m_saveChoices.append(std::move(choice)); }
    const QList<FilePanelRequest>& openRequests() const { return m_openRequests; }
    const QList<FilePanelRequest>& saveRequests() const { return m_saveRequests; }

private:
    QList<std::optional<QString>> m_openChoices;
    QList<std::optional<QString>> m_saveChoices;
    QList<FilePanelRequest> m_openRequests;
    QList<FilePanelRequest> m_saveRequests;
};

} // namespace tavrel::test
