#pragma once

// The MyDesk message editor: a private message to the author of the selected message (or to
// anyone), queued in Post as "message.<stamp>" for the next patrol with MyDesk access, or
// saved as a draft. A message is queued only with a member ID to send it to; a draft may
// still lack one. Like the message editor it asks before unsaved changes are lost and
// keeps an autosave of them.

#include "app/compose/EditorAutosave.h"
#include "app/compose/MessageEditorState.h"
#include "app/compose/MyDeskEditorOpening.h"
#include "app/compose/SignatureList.h"
#include "ui/compose/EditorSaveFlow.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class QWidget;

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class DataFolder;
class FilePanel;
class MessageTemplateExpander;
class MyDeskMessageEditorWindow;
class Preferences;
class SystemLog;

class MyDeskMessageEditorCntl : public QObject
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
        const MessageTemplateExpander& templateEditController;
        std::function<QDateTime()> now;
        // The window the editor first appears over; may be null.
        QWidget* mainWindow = nullptr;
    };

    explicit MyDeskMessageEditorCntl(const Collaborators& collaborators, QObject* parent = nullptr);
    ~MyDeskMessageEditorCntl() override;

    // A new message to the author of the message selected in the main list.
    void orderMyDeskMessageEditorWindow();
    // A saved MyDesk message file read from `path`.
    void openMyDeskMessageEditorWindowWithDictionary(const PlistDict& dict, const QString& path);
    void restore(const MyDeskEditorSnapshot& snapshot);
    bool saveMessageEditorContents();
    bool saveAsDraftMessageEditorContents();
    // Inserts the signature of pull-down item `item` (1 is the first signature).
    void pasteSyomeiStrings(int item);
    bool windowShouldClose();
    void discardChanges();

    bool isMessageEditorVisible() const;
    bool isMessageEditorKeyWindow() const;
    bool isEdited() const { return m_state.isEdited(); }
    const MessageEditorState& state() const { return m_state; }
    MyDeskMessageEditorWindow& window() { return *m_myDeskMesEditWindow; }
    EditorAutosave& autosave() { return m_autosave; }

private:
    void fill(const MyDeskEditorContents& contents);
    MyDeskEditorContents current() const;
    MyDeskMessage messageForSaving() const;
    // True when the member ID field holds a member ID; otherwise the user is told why the
    // message cannot be queued.
    bool checkMemberID();
    void bringToFront();
    void setEdited(bool edited);
    void changed();

    Collaborators m_c;
    MyDeskMessageEditorWindow* m_myDeskMesEditWindow;
    MessageEditorState m_state;
    EditorAutosave m_autosave;
    EditorSaveFlow m_saving;
    QList<Signature> m_myDeskMessageEditorSyomeiArray;
    PlistDict m_otherKeys;
    bool m_filling = false;
};

} // namespace tavrel
