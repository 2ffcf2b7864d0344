#pragma once

// What the MyDesk message editor shows when it opens: a new message to the author of the
// selected message (its member ID is read from the message's text), or a saved file.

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

class MyDeskEditorOpening
{
public:
    // The member ID in a message's text: between `<span class="id">[` and the next "]";
    // empty when the marker is missing.
    static QString recipientID(QStringView contents);

    // A new message to the author of `selected` (none: empty recipient), queued in
    // `postFolder` as "message.<stamp>" of `now`.
    static MyDeskEditorContents newMessage(const MessageRecord* selected, const QDateTime& now,
                                           const QString& postFolder);
    // A saved file: the target is its "savedPostFilePath" when present and not empty.
    static MyDeskEditorContents fromFile(const PlistDict& dict, const QString& path);
};

} // namespace tavrel
