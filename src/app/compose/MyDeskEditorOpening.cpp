#include "MyDeskEditorOpening.h"

#include "store/MessageRecord.h"
#include "store/OutgoingMessageName.h"
#include "text/TextScanner.h"

namespace tavrel {

QString MyDeskEditorOpening::recipientID(QStringView contents)
{
    TextScanner scanner(contents);
    const std::optional<QStringView> id = scanner.textBetween(u"<span class=\"id\">[", u"]");
    return id ? id->toString() : QString();
}

MyDeskEditorContents MyDeskEditorOpening::newMessage(const MessageRecord* selected, const QDateTime& now,
                                                     const QString& postFolder)
{
    MyDeskEditorContents contents;
    contents.paths = OutgoingMessagePaths::forNew(postFolder, myDeskMessageFileName(outgoingTimeStamp(now)));
    if (selected) {
        contents.message.toid = recipientID(selected->contents());
        contents.message.toname = selected->name();
    }
    contents.message.savedPostFilePath = contents.paths.target;
    return contents;
}

MyDeskEditorContents MyDeskEditorOpening::fromFile(const PlistDict& dict, const QString& path)
{
    return {MyDeskMessage::fromDictionary(dict), OutgoingMessagePaths::forOpened(path, dict)};
}

} // namespace tavrel
