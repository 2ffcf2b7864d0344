/*
 * Builds the editor contents for three kinds of opening. New messages and comments share one
 * preparation step that names a file in the post folder, applies the new-message field rules and
 * fills in the writer's details, then may expand the template. Opening a file instead rebuilds the
 * message from its dictionary and applies the opened-file rules. editorOpeningRefusal checks its
 * conditions in a fixed order, so an open editor is reported ahead of unsaved edits.
 */
#include "MessageEditorOpening.h"

#include "app/compose/ReplyTitle.h"
#include "store/BoardLogHeader.h"
#include "store/MessageRecord.h"
#include "store/OutgoingMessageName.h"
#include "text/EntityCoding.h"

namespace tavrel {

namespace {

BoardEditorContents prepared(const QString& postURL, const QString& fileName,
                             const EditorOpeningInputs& inputs)
{
    BoardEditorContents contents;
    contents.paths = OutgoingMessagePaths::forNew(inputs.postFolder, fileName);
    contents.states = EditorFieldStates::forNewMessage(postURL);
    BoardMessage& m = contents.message;
    m.spname = inputs.writer.handleName;
    m.email = inputs.writer.eMailAddress;
    // The states were computed just above from the same address, so an old-style board gets no
    // link here.
    m.lurl = contents.states.clearLink ? QString() : inputs.writer.linkSite;
    m.postURL = postURL;
    // Copied from the states, which leave it off unless the address is old-style.
    m.useTag = contents.states.useTag;
    return contents;
}

} // namespace

EditorRefusal editorOpeningRefusal(bool editorVisible, bool editorEdited, QStringView postAddress)
{
    if (editorVisible)
        return EditorRefusal::EditorOpen;
    if (editorEdited)
        return EditorRefusal::EditorEdited;
    if (postAddress.isEmpty())
        return EditorRefusal::NothingToPostTo;
    return EditorRefusal::None;
}

std::optional<BoardEditorContents> MessageEditorOpening::newMessage(const BoardLogHeader& header,
                                                                    const QString& postURL,
                                                                    const MessageRecord* selected,
                                                                    const EditorOpeningInputs& inputs,
                                                                    const MessageTemplateExpander& expander)
{
    // A failed name makes the whole opening fail; no partial contents are returned.
    const std::optional<QString> name = boardMessageFileName(header.forumID(), outgoingTimeStamp(inputs.now));
    if (!name)
        return std::nullopt;
    BoardEditorContents contents = prepared(postURL, *name, inputs);
    // With no template the body stays empty; a null selected message gives empty title, name and
    // number to the expansion.
    if (!inputs.templateText.isEmpty())
        contents.message.con1 = expander.recognizeTemplatePattern(
            inputs.templateText, TemplateMessage::from(selected), TemplateForum::from(&header));
    return contents;
}

std::optional<BoardEditorContents> MessageEditorOpening::comment(const BoardLogHeader& header,
                                                                 const MessageRecord& record,
                                                                 const EditorOpeningInputs& inputs,
                                                                 const MessageTemplateExpander& expander)
{
    const std::optional<QString> name =
        commentFileName(header.forumID(), record.number(), outgoingTimeStamp(inputs.now));
    if (!name)
        return std::nullopt;
    // A comment posts to the record's comment address, so the field rules follow that address
    // rather than the board's.
    BoardEditorContents contents = prepared(record.commentURL(), *name, inputs);
    contents.message.title = replyTitle(record.title());
    if (!inputs.templateText.isEmpty())
        contents.message.con1 = expander.recognizeTemplatePattern(
            inputs.templateText, TemplateMessage::from(&record), TemplateForum::from(&header));
    return contents;
}

BoardEditorContents MessageEditorOpening::fromFile(const PlistDict& dict, const QString& path)
{
    BoardEditorContents contents;
    contents.message = BoardMessage::fromDictionary(dict);
    BoardMessage& m = contents.message;
    // Decoding follows the flag as stored in the file, before the old-style rule may force it on
    // below.
    if (!m.useTag) {
        m.spname = decodeEditorEntities(m.spname);
        m.title = decodeEditorEntities(m.title);
        m.con1 = decodeEditorEntities(m.con1);
    }
    contents.states = EditorFieldStates::forOpenedFile(m.postURL, m.useTag);
    // Written back because an old-style address forces the tag flag on even when the file said
    // otherwise.
    m.useTag = contents.states.useTag;
    if (contents.states.clearLink)
        m.lurl.clear();
    contents.paths = OutgoingMessagePaths::forOpened(path, dict);
    return contents;
}

} // namespace tavrel
