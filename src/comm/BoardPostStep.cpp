/*
 * Builds the request for one queued board message file given by path: the file is read, a post URL
 * outside the service's hosts is refused, and PostRequest turns the message into the request's
 * arguments. Each nullopt answer comes with a reason text in `why`. enterProc marks the run as
 * sending.
 */
#include "BoardPostStep.h"

#include "comm/CommunicationRun.h"
#include "comm/PostRequest.h"
#include "comm/RequestContext.h"
#include "platform/SystemLog.h"
#include "store/OutgoingMessageFile.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

namespace tavrel {

void BoardPostStep::enterProc()
{
    m_run.setRunState(RunState::Sending);
}

std::optional<QStringList> BoardPostStep::requestFor(const QString& path, QString& why) const
{
    const std::optional<PlistDict> message = OutgoingMessageFile::read(path);
    if (!message) {
        why = uiText(u"RunReasonUnreadableMessage");
        return std::nullopt;
    }
    const RequestContext context = m_run.requestContext();
    const QString fileName = QFileInfo(path).fileName();
    const QString postURL = message->string(u"PostURL");
    // An empty PostURL passes this check, so only the arguments builder decides whether such a
    // message is complete.
    if (!postURL.isEmpty() && !context.hosts.isServiceUrl(postURL)) {
        m_run.collaborators().log.log(
            u"Post refused: \"" + fileName +
            u"\" is addressed to a host outside the service; it stays in Post folder.");
        why = uiText(u"RunReasonPostOutsideService");
        return std::nullopt;
    }
    std::optional<QStringList> arguments =
        PostRequest::boardPostArguments(fileName, *message, context, m_run.collaborators().urlEncoder);
    if (!arguments)
        why = uiText(u"RunReasonIncompleteMessage");
    return arguments;
}

QString BoardPostStep::stepText(const QString& fileName) const
{
    return uiText(u"TsushinStepPost").arg(fileName);
}

} // namespace tavrel
