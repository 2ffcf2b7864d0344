#pragma once

// The windows for writing: the message editor, the MyDesk message editor, the template editor
// and the signature window (and the template expansion every writer shares). The controller creates this once
// the data folder is known, routes the writing commands of the menus here, and asks it before quitting. Each
// editor window shows the main window's menus too, so that Save and the editing aids are at hand while it is
// in front.

#include "app/compose/MessageTemplateExpander.h"
#include "store/PlistDict.h"

#include <QDateTime>
#include <QFont>
#include <QObject>

#include <functional>
#include <memory>

class QMenuBar;
class QWidget;

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class DataFolder;
class FilePanel;
class MessageEditor;
class MyDeskMessageEditorCntl;
class MyMessageTemplateEdit;
class Preferences;
class TVLSyomeiSettei;
class SystemLog;
struct MenuContext;

class EditorWindows : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        const DataFolder& dataFolder;
        Preferences& preferences;
        AlertPanel& alerts;
        FilePanel& files;
        SystemLog& log;
        BoardBrowser& browser;
        // The main window, over which the writing windows first appear, and its menu bar,
        // whose menus every editor window shows too.
        QWidget* mainWindow;
        QMenuBar* mainMenuBar;
        // The local time; the clock when empty.
        std::function<QDateTime()> now;
    };

    explicit EditorWindows(const Setup& setup, QObject* parent = nullptr);
    ~EditorWindows() override;

    MessageEditor& messageEditor() { return *m_messageEditor; }
    MyDeskMessageEditorCntl& myDeskMessageEditorController() { return *m_myDeskEditor; }
    MyMessageTemplateEdit& templateEditController() { return *m_templateEdit; }
    TVLSyomeiSettei& syomeiSettei() { return *m_syomeiSettei; }
    const MessageTemplateExpander& templateExpander() const { return m_expander; }

    // Open an outgoing message file (`openFile:`): refused while an editor is open; the file
    // goes to the editor of its kind; an unreadable file is ignored.
    void openFile();
    // The template editor and the signature window, first shown over the main window.
    void orderTemplateWindow();
    void orderSyomeiSetteiWindow();
    // Save and Save as Draft of the menus: for the editor in front.
    void saveMessageEditorContents();
    void saveAsDraftMessageEditorContents();
    // An editor holds changes not saved yet.
    bool hasUnsavedChanges() const;
    // The quit question for every editor with unsaved changes; true when the application
    // may quit.
    bool applicationShouldTerminate();
    // After a crash: offers to restore what an editor held; the answer decides. The start
    // asks once the event loop runs, over the shown main window.
    void offerRestore();
    // The editors' part of the menu state.
    void fillMenuContext(MenuContext& context) const;
    // The message editor's body font, saved at quit.
    QFont messageEditorFont() const;

private:
    // The quit question for one editor; true when the application may quit.
    bool mayQuit(bool edited, const std::function<bool()>& save, const std::function<void()>& discard);
    // What restores a kept dictionary; empty when it is not that editor's autosave.
    using RestoreAction = std::function<std::function<void()>(const PlistDict&)>;
    // Offers to restore the autosave at `path` when it is one.
    void offerRestore(const QString& path, const RestoreAction& restoreAction,
                      const std::function<void()>& discard);

    Setup m_setup;
    MessageTemplateExpander m_expander;
    std::unique_ptr<MessageEditor> m_messageEditor;
    std::unique_ptr<MyDeskMessageEditorCntl> m_myDeskEditor;
    std::unique_ptr<MyMessageTemplateEdit> m_templateEdit;
    std::unique_ptr<TVLSyomeiSettei> m_syomeiSettei;
};

} // namespace tavrel
