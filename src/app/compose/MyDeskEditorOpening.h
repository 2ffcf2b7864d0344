#pragma once

// What the MyDesk message editor shows when it opens: a new message to the author of the
// selected message, or a saved file. The author's member ID is read from the message: a
// record of the MyDesk log begins its text with the sender's name and member ID as the MyDesk
// page gives them ("はなこ   TAV00002<br>"); a board message marks the ID in its text.

#include "store/MyDeskMessage.h"
#include "store/OutgoingMessagePaths.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace tavrel {

class MessageRecord;

struct MyDeskEditorContents
{
    MyDeskMessage message;
    OutgoingMessagePaths paths;
};

// Who a reply goes to. An empty ID: the message does not tell.
struct MyDeskRecipient
{
    QString id;
    QString name;

    friend bool operator==(const MyDeskRecipient&, const MyDeskRecipient&) = default;
};

// Where the selected message comes from: a board's log or the MyDesk log.
enum class MessageSource
{
    Board,
    MyDeskLog,
};

class MyDeskEditorOpening
{
public:
    // The member ID in a board message's text: between `<span class="id">[` and the next "]";
    // empty when the marker is missing.
    static QString recipientID(QStringView contents);
    // The sender of a record of the MyDesk log: its text's first line (up to "<br>") is the
    // name, spaces and the member ID. The name is the record's "Name" without the ID. An
    // empty ID when the line does not end in a member ID; the name is then the whole "Name".
    static MyDeskRecipient myDeskSender(const MessageRecord& record);
    // The recipient of a reply to `record`.
    static MyDeskRecipient recipientOf(const MessageRecord& record, MessageSource source);

    // A new message to the author of `selected` (none: empty recipient), queued in
    // `postFolder` as "message.<stamp>" of `now`.
    static MyDeskEditorContents newMessage(const MessageRecord* selected, MessageSource source,
                                           const QDateTime& now, const QString& postFolder);
    // A saved file: the target is its "savedPostFilePath" when present and not empty.
    static MyDeskEditorContents fromFile(const PlistDict& dict, const QString& path);
};

} // namespace tavrel
