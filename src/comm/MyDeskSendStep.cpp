/*
 * Builds the transfer arguments for sending one outgoing MyDesk message file, and the step text
 * that names it. requestFor reads the file, refuses it without a valid member ID, and otherwise
 * asks PostRequest for the arguments. Whenever it refuses, it sets why to a UI reason and returns
 * no arguments.
 */
#include "MyDeskSendStep.h"

#include "comm/CommunicationRun.h"
#include "comm/PostRequest.h"
#include "comm/RequestContext.h"
#include "store/MemberID.h"
#include "store/OutgoingMessageFile.h"
#include "uitexts/UiTexts.h"

#include <QFileInfo>

namespace tavrel {

std::optional<QStringList> MyDeskSendStep::requestFor(const QString& path, QString& why) const
{
    const std::optional<PlistDict> message = OutgoingMessageFile::read(path);
    if (!message) {
        why = uiText(u"RunReasonUnreadableMessage");
        return std::nullopt;
    }
    // Not sent without a member ID: the service would refuse it in a page the run takes for sent.
    const QString toid = message->string(u"toid");
    if (!isMemberID(toid)) {
        // At most kMaxMemberIDLength + 1 characters of the bad ID are shown.
        why = toid.isEmpty() ? uiText(u"RunReasonNoMemberID")
                             : uiText(u"RunReasonInvalidMemberID").arg(toid.left(kMaxMemberIDLength + 1));
        return std::nullopt;
    }
    std::optional<QStringList> arguments = PostRequest::myDeskSendArguments(
        QFileInfo(path).fileName(), *message, m_run.requestContext(), m_run.collaborators().urlEncoder);
    // PostRequest giving no arguments is reported as an incomplete message.
    if (!arguments)
        why = uiText(u"RunReasonIncompleteMessage");
    return arguments;
}

QString MyDeskSendStep::stepText(const QString& fileName) const
{
    return uiText(u"TsushinStepMyDeskSend").arg(fileName);
}

} // namespace tavrel
