#pragma once

// Sending the queued MyDesk messages of a run (runMyDeskMessageSend): each file's "toid",
// "toname" and "message" go to the MyDesk sending form of the member host. The run state
// stays as it is.

#include "comm/SendStep.h"

namespace tavrel {

class MyDeskSendStep : public SendStep
{
public:
    using SendStep::SendStep;

protected:
    std::optional<QStringList> requestFor(const QString& path, QString& why) const override;
    QString stepText(const QString& fileName) const override;
};

} // namespace tavrel
