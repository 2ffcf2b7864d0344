#pragma once

// Posting the queued board messages of a run (runSoushinProc): each file's "PostURL" gets
// the board's posting form, old-style or new-style. The run state is "sending" while it runs.
// A file whose post URL leads outside the service's hosts is refused with a log line and
// stays in Post: the post would carry the service ID or the cookies there.

#include "comm/SendStep.h"

namespace tavrel {

class BoardPostStep : public SendStep
{
public:
    using SendStep::SendStep;

protected:
    std::optional<QStringList> requestFor(const QString& path, QString& why) const override;
    void enterProc() override;
    QString stepText(const QString& fileName) const override;
};

} // namespace tavrel
