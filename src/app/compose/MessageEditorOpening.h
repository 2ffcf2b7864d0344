#pragma once

// What the message editor shows when it opens: for a new message on a board, for a comment
// on a message, or filled from a saved outgoing message file. The refusals come first: an
// editor already open (an alert), unsaved changes still in it (a beep), nothing to post to
// (an alert).

#include "app/compose/EditorFieldStates.h"
#include "app/compose/MessageTemplateExpander.h"
#include "store/BoardMessage.h"
#include "store/OutgoingMessagePaths.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrel {

class BoardLogHeader;
class MessageRecord;

enum class EditorRefusal
{
    None,
    EditorOpen,      // "EditMessageIsOpenedAlertTitle" / "EditMessageIsOpenedAlertMessage"
    EditorEdited,    // a beep
    NothingToPostTo, // "EditMessageDontWriteAlertTitle" / "EditMessageDontWriteAlertMessage"
};

// The refusal, in order, for opening the editor on `postAddress` (the board's "PostURL" for
// a new message, the message's "CommentURL" for a comment; empty when there is none).
EditorRefusal editorOpeningRefusal(bool editorVisible, bool editorEdited, QStringView postAddress);

// The fields as the editor shows them (before the saving conversions), which fields take
// input, and the paths.
struct BoardEditorContents
{
    BoardMessage message;
    EditorFieldStates states;
    OutgoingMessagePaths paths;
};

struct EditorOpeningInputs
{
    WriterDetails writer;
    // The local time the editor opens at (the file name's time stamp, the template's date).
    QDateTime now;
    QString postFolder;
    // "MessageTemplateString" or "CommentTemplateString"; empty for none.
    QString templateText;
};

class MessageEditorOpening
{
public:
    // A new message on the board of `header` posting to `postURL`; `selected` is the selected
    // message (none: null), which only the template sees. Nothing when the board's forum ID
    // cannot make a file name in Post.
    static std::optional<BoardEditorContents> newMessage(const BoardLogHeader& header, const QString& postURL,
                                                         const MessageRecord* selected,
                                                         const EditorOpeningInputs& inputs,
                                                         const MessageTemplateExpander& expander);
    // A comment on `record` of the board of `header`.
    static std::optional<BoardEditorContents> comment(const BoardLogHeader& header,
                                                      const MessageRecord& record,
                                                      const EditorOpeningInputs& inputs,
                                                      const MessageTemplateExpander& expander);
    // A file read from `path`: entities decoded in name, title and body when "UseTag" is "NO";
    // the target is its "savedPostFilePath" when present and not empty, else the file itself.
    static BoardEditorContents fromFile(const PlistDict& dict, const QString& path);
};

} // namespace tavrel
