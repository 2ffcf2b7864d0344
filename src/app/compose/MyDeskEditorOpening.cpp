/*
 * Prepares My Desk editor contents and works out whom a reply goes to. For a message from the My
 * Desk log, the sender is taken from the last word of the body's first line; otherwise it comes
 * from an id span in the body. newMessage then names a new file in the post folder and records
 * that target in the message itself.
 */
#include "MyDeskEditorOpening.h"

#include "store/MemberID.h"
#include "store/MessageRecord.h"
#include "store/OutgoingMessageName.h"
#include "text/TextScanner.h"

namespace tavrel {

namespace {

// The last run of characters without white space in `line`, or the whole line.
QStringView lastWord(QStringView line)
{
    qsizetype start = line.size();
    // Walks back from the end to the nearest white space; an empty line gives an empty view.
    while (start > 0 && !line.at(start - 1).isSpace())
        --start;
    return line.sliced(start);
}

} // namespace

QString MyDeskEditorOpening::recipientID(QStringView contents)
{
    TextScanner scanner(contents);
    // Empty when textBetween finds nothing.
    const std::optional<QStringView> id = scanner.textBetween(u"<span class=\"id\">[", u"]");
    return id ? id->toString() : QString();
}

MyDeskRecipient MyDeskEditorOpening::myDeskSender(const MessageRecord& record)
{
    const QStringView contents(record.contents());
    // Only the text up to the first <br>, in any letter case, counts as the first line.
    qsizetype end = contents.indexOf(u"<br>", 0, Qt::CaseInsensitive);
    if (end < 0)
        end = contents.size();
    const QStringView firstLine = contents.first(end).trimmed();
    const QStringView id = lastWord(firstLine);
    // A line of the ID alone has no name before it: not a sender line.
    if (id.size() == firstLine.size() || !isMemberID(id))
        return {QString(), record.name()};

    QStringView name = QStringView(record.name()).trimmed();
    // Strips the id from the record's name only when white space separates them: with id "abc",
    // "Ai abc" becomes "Ai" but "Aiabc" stays.
    if (name.endsWith(id) && name.size() > id.size() && name.at(name.size() - id.size() - 1).isSpace())
        name = name.chopped(id.size()).trimmed();
    return {id.toString(), name.toString()};
}

MyDeskRecipient MyDeskEditorOpening::recipientOf(const MessageRecord& record, MessageSource source)
{
    if (source == MessageSource::MyDeskLog)
        return myDeskSender(record);
    return {recipientID(record.contents()), record.name()};
}

MyDeskEditorContents MyDeskEditorOpening::newMessage(const MessageRecord* selected, MessageSource source,
                                                     const QDateTime& now, const QString& postFolder)
{
    MyDeskEditorContents contents;
    contents.paths = OutgoingMessagePaths::forNew(postFolder, myDeskMessageFileName(outgoingTimeStamp(now)));
    if (selected) {
        const MyDeskRecipient recipient = recipientOf(*selected, source);
        contents.message.toid = recipient.id;
        contents.message.toname = recipient.name;
    }
    // The target is stored in the message itself as well as in the paths.
    contents.message.savedPostFilePath = contents.paths.target;
    return contents;
}

MyDeskEditorContents MyDeskEditorOpening::fromFile(const PlistDict& dict, const QString& path)
{
    return {MyDeskMessage::fromDictionary(dict), OutgoingMessagePaths::forOpened(path, dict)};
}

} // namespace tavrel
