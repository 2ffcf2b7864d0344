#pragma once

// DodOvozaController (DodOvoza: the program's historic name): the main controller.
//
// The main controller: owns the main window and the logic objects behind it, prepares the
// window from the preferences, checks the environment at start (curl, the service ID, a valid
// data folder), builds the board tree, answers the menus, and on quit saves the displayed
// board and the window state.
// The communication panel, the log cutting sheet and their runs are built once the data
// folder is known (CommunicationWindows).

#include "app/browse/BoardBrowser.h"
#include "app/browse/BoardTreeBuilder.h"
#include "app/browse/BoardTreeModel.h"
#include "app/browse/MessageListModel.h"
#include "app/browse/MessageMarks.h"
#include "app/browse/ReadingNavigator.h"
#include "app/browse/WarehouseSnapshot.h"
#include "comm/ServiceAccount.h"
#include "store/DataFolder.h"
#include "store/ServiceConfiguration.h"
#include "ui/common/MenuValidation.h"

#include <QHash>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QWidget;

namespace tavrel {

class AddressBook;
class AlertPanel;
class BrowserViewBinder;
class CommunicationRun;
class CommunicationWindows;
class DataFolderLock;
class EditorWindows;
class FilePanel;
class ExportActions;
class FindWindows;
class FolderPanel;
class Keychain;
class SavePanel;
class SettingsWindows;
class ListWindows;
class SystemLog;
class TavrelMenus;
class ShellWindows;
class TavrelWindow;
class Trash;
class UrlOpener;
class WarehouseRefresh;
class WarehouseWatcher;

class DodOvozaController : public QObject
{
    Q_OBJECT

public:
    struct Platform
    {
        AlertPanel& alerts;
        FolderPanel& folders;
        FilePanel& files;
        Keychain& keychain;
        SystemLog& log;
        Trash& trash;
        Preferences& preferences;
        QString curlPath = QStringLiteral("/usr/bin/curl");
        // The log cutter, tavrelsplit.
        QString cutterProgram;
        // Ends the application (the event loop); tests watch it instead.
        std::function<void()> quitApplication;
        // Opening web and mail addresses (the about panel's web page too); none: nothing opens.
        UrlOpener* urls = nullptr;
        // The exports' save panels; none: the exports do nothing.
        SavePanel* saves = nullptr;
        // None (TavrelLite): the address-book commands are off.
        AddressBook* addressBook = nullptr;
        // How long a minute of the timed patrol's interval lasts (tests shorten it).
        std::chrono::milliseconds timedPatrolMinute = std::chrono::minutes(1);
    };

    explicit DodOvozaController(const Platform& platform, QObject* parent = nullptr);
    ~DodOvozaController() override;

    // Start: false when the application is to quit (no curl, no data folder chosen, or the
    // data folder in use by another program).
    bool applicationDidFinishLaunching();
    // The quit request; true when the application may quit now.
    bool applicationShouldTerminate();
    // Saves the displayed board and the window state and flushes the preferences.
    void applicationWillTerminate();
    // Quit request, then quit: the window's close and the Quit item.
    void terminate();

    void makeTableNow();
    // A communication settings file handed to the application: a patrol with it.
    bool applicationOpenFile(const QString& path);
    bool validateMenuItem(const QAction* item) const;
    void validateMenus();

    void orderFrontTsuushinPanel();
    void orderFrontMyAboutPanel();
    // The about panel's button: the product's web page in the user's browser.
    void pushGoMyWWWSiteOnAboutPanel();
    // Takes over a valid data folder chosen in the preferences panel: locks it, stores it and
    // shows it; false (nothing changes) when another program holds it.
    bool takeDataFolder(const QString& path);
    void orderFrontKobetsuKaigishitsuSettei();
    void readMidoku();
    // Shows the board whose ID is `boardID` and in it the message numbered `number` (none
    // when empty); false when there is no such board.
    bool showBoardMessage(const QString& boardID, const QString& number);

    TavrelWindow& window() { return *m_window; }
    TavrelMenus& menus() { return *m_menus; }
    BoardBrowser& browser() { return m_browser; }
    ReadingNavigator& navigator() { return m_navigator; }
    MessageMarks& marks() { return m_marks; }
    ServiceAccount& account() { return m_account; }
    const std::optional<DataFolder>& dataFolder() const { return m_dataFolder; }
    // The communication windows and runs; null until the start has found the data folder.
    CommunicationWindows* communication() { return m_communication.get(); }
    CommunicationRun* communicationRun();
    // The communication settings panel and the settings file list; null until the start has
    // found the data folder.
    SettingsWindows* settings() { return m_settings.get(); }
    ListWindows* lists() { return m_lists.get(); }
    // The message editors; null until the start has found the data folder.
    EditorWindows* editors() { return m_editors.get(); }
    // The exports, copies, external addresses and the address book.
    ExportActions& exports() { return *m_exports; }
    // The log cutting command: cuts the pages of Tmp into the board log files.
    void cutTempLog();
    // Find, memo and source view.
    FindWindows& findWindows() { return *m_findWindows; }
    // The preferences panels, expiry deletion and board maintenance; null until the start has
    // found the data folder.
    ShellWindows* shell() { return m_shell.get(); }
    // A patrol or a log cutting run is going on.
    bool isCommunicationBusy() const;
    // Rebuilds the board tree, keeping the reader's place, when another program changed the
    // boards; true when it did. The Warehouse folder's changes and the program's activation
    // call it.
    bool refreshChangedBoards();
    WarehouseWatcher* warehouseWatcher() { return m_warehouseWatcher; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void awakeFromNib();
    void connectMenus();
    void restorePaneSizes();
    // The window's frame, the list's columns and context menus, as the window is set up.
    void restoreWindowState();
    // Ctrl+W: closes the window in front unless it is the main window.
    void closeKeyWindow();
    void buildCommunicationRun();
    void buildShellWindows();
    // Runs a command of the shell, once it exists.
    void withShell(void (ShellWindows::*command)());
    void buildSettingsWindows();
    // The name the board tree shows for a board ID; empty when it has no such board.
    QString boardNameOf(const QString& bbsID) const;
    void buildEditors();
    void buildWarehouseWatch();
    void connectEditorMenus(QHash<QString, std::function<void()>>& commands);
    // Takes the lock of the data folder at `path` in place of the one held; false (after an
    // alert naming the holder) when another program holds it.
    bool lockDataFolder(const QString& path);
    MenuContext menuContext() const;

    Platform m_platform;
    Preferences& m_preferences;
    ServiceConfiguration m_configuration;
    ServiceAccount m_account;
    BoardTreeModel m_treeModel;
    MessageListModel m_listModel;
    BoardTreeBuilder m_builder;
    BoardBrowser m_browser;
    ReadingNavigator m_navigator;
    MessageMarks m_marks;
    std::unique_ptr<TavrelWindow> m_window;
    TavrelMenus* m_menus = nullptr;
    BrowserViewBinder* m_binder = nullptr;
    ExportActions* m_exports = nullptr;

    std::optional<DataFolder> m_dataFolder;
    // Held while the data folder is open: no other program writes it meanwhile.
    std::unique_ptr<DataFolderLock> m_dataFolderLock;
    std::unique_ptr<CommunicationWindows> m_communication;
    std::unique_ptr<ShellWindows> m_shell;
    QPointer<QMessageBox> m_aboutPanel;
    std::unique_ptr<SettingsWindows> m_settings;
    std::unique_ptr<ListWindows> m_lists;
    std::unique_ptr<EditorWindows> m_editors;
    // What the board tree shows of Warehouse, and the rebuild when others change it.
    WarehouseSnapshot m_warehouseSnapshot;
    std::unique_ptr<WarehouseRefresh> m_warehouseRefresh;
    WarehouseWatcher* m_warehouseWatcher = nullptr;
    QMetaObject::Connection m_focusConnection;
    std::unique_ptr<FindWindows> m_findWindows;
    bool m_terminated = false;
};

} // namespace tavrel
