#pragma once

// Save panel for tests: answers from a queue (nothing = cancel; an empty queue cancels) and
// records every request.

#include "platform/SavePanel.h"

#include <QList>

namespace tavrel::test {

class FakeSavePanel : public SavePanel
{
public:
    std::optional<SavePanelAnswer> runSavePanel(const SavePanelRequest& request) override
    {
        m_requests.append(request);
        return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    }

    // The user names `path` and picks the encoding at `encoding`.
    void queueSave(const QString& path, int encoding = 0)
    {
        m_answers.append(SavePanelAnswer{path, encoding});
    }
    void queueCancel() { m_answers.append(std::nullopt); }
    const QList<SavePanelRequest>& requests() const { return m_requests; }

private:
    QList<std::optional<SavePanelAnswer>> m_answers;
    QList<SavePanelRequest> m_requests;
};

} // namespace tavrel::test
