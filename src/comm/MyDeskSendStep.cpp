#include "MyDeskSendStep.h"

#include "comm/CommunicationRun.h"
#include "comm/PostRequest.h"
#include "comm/RequestContext.h"
#include "store/OutgoingMessageFile.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

namespace tavrel {

std::optional<QStringList> MyDeskSendStep::requestFor(const QString& path) const
{
    const std::optional<PlistDict> message = OutgoingMessageFile::read(path);
    if (!message)
        return std::nullopt;
    return PostRequest::myDeskSendArguments(QFileInfo(path).fileName(), *message, m_run.requestContext(),
                                            m_run.collaborators().urlEncoder);
}

QString MyDeskSendStep::stepText(const QString& fileName) const
{
    return uiText(u"TsushinStepMyDeskSend").arg(fileName);
}

} // namespace tavrel
