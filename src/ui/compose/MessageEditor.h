#pragma once

// The message editor of the main controller: opening it for a new message on the selected
// board or for a comment on the selected message, filling it from a saved file, the change
// tracking, saving into Post and as a draft, the close question, the preview and the
// editing aids (quotation, signatures, tags, alignment). What it decides is done by the
// headless classes (MessageEditorOpening, MessageEditorState, ...); this class moves values
// between them and the window, and keeps an autosave of unsaved changes.

#include "app/compose/EditorAutosave.h"
#include "app/compose/MessageEditorOpening.h"
#include "app/compose/MessageEditorState.h"
#include "app/compose/SignatureList.h"
#include "app/compose/TagInsertion.h"
#include "ui/compose/EditorSaveFlow.h"

#include <QDateTime>
#include <QFont>
#include <QObject>

#include <functional>

class QWidget;

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class DataFolder;
class FilePanel;
class MessageEditorPreviewWindow;
class MessageEditorWindow;
class MessageTemplateExpander;
class Preferences;
class SystemLog;

class MessageEditor : public QObject
{
    Q_OBJECT

public:
    struct Collaborators
    {
        const DataFolder& dataFolder;
        Preferences& preferences;
        AlertPanel& alerts;
        FilePanel& files;
        SystemLog& log;
        BoardBrowser& browser;
        const MessageTemplateExpander& expander;
        // The local time (file names' time stamps).
        std::function<QDateTime()> now;
        // The window the editor first appears over; may be null.
        QWidget* mainWindow = nullptr;
    };

    explicit MessageEditor(const Collaborators& collaborators, QObject* parent = nullptr);
    ~MessageEditor() override;

    // A new message on the board selected in the board tree.
    void orderMessageEditor();
    // A comment on the selected message.
    void orderCommentMessageEditor();
    // Queues the message in Post; false when it was not written (the user was told).
    bool saveMessageEditorContents();
    // Saves a draft where the user chooses; false when cancelled or not written.
    bool saveAsDraftMessageEditorContents();
    // Fills the editor from a saved file's dictionary read from `path`.
    void openMessageEditorContents(const PlistDict& dict, const QString& path);
    // Fills the editor from an autosave kept after a crash; the changes count as unsaved.
    void restore(const BoardEditorSnapshot& snapshot);
    void orderPreviewWindow();
    // The close question; true when the window may close.
    bool windowShouldClose();

    void pasteWithInyou();
    void pasteTag(TagKind kind);
    void messageEditKetaSoroeJikkou();
    // Inserts the signature of pull-down item `item` (1 is the first signature).
    void pasteSyomeiStrings(int item);

    bool isVisible() const;
    bool isKeyWindow() const;
    bool contentsHasFocus() const;
    bool isEdited() const { return m_state.isEdited(); }
    const MessageEditorState& state() const { return m_state; }
    // Forgets the unsaved changes (the user chose not to save them).
    void discardChanges();

    QFont contentsFont() const;
    void setContentsFont(const QFont& font);

    MessageEditorWindow& window() { return *m_window; }
    MessageEditorPreviewWindow& preview() { return *m_preview; }
    EditorAutosave& autosave() { return m_autosave; }

private:
    void fill(const BoardEditorContents& contents);
    BoardEditorContents current() const;
    BoardMessage messageForSaving() const;
    bool refuse(EditorRefusal refusal);
    void open(const std::optional<BoardEditorContents>& contents);
    void bringToFront();
    void setEdited(bool edited);
    void textDidChange();
    void controlTextDidChange();
    void updateLength();
    EditorOpeningInputs openingInputs(const QString& templateText) const;
    void chooseFont();

    Collaborators m_c;
    MessageEditorWindow* m_window;
    MessageEditorPreviewWindow* m_preview;
    MessageEditorState m_state;
    EditorAutosave m_autosave;
    EditorSaveFlow m_saving;
    // The signatures as read when the editor was opened.
    QList<Signature> m_messageEditorSyomeiArray;
    // Keys of an opened file this editor does not show, written back when it is saved.
    PlistDict m_otherKeys;
    // True while the fields are filled by the program (not typed).
    bool m_filling = false;
};

} // namespace tavrel
