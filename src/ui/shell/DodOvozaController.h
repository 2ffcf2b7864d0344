#pragma once

// DodOvozaController (DodOvoza: the program's historic name): the main controller.
//
// The main controller: owns the main window and the logic objects behind it, prepares the
// window from the preferences, checks the environment at start (curl, the service ID, a valid
// data folder), builds the board tree, answers the menus, and on quit saves the displayed
// board and the window state.
// The window groups that work on the data folder are built once the start has found it
// (WindowGroups). The menus' commands and their validation are in MainMenuCommands and
// MainMenuWiring, the board commands in BoardCommands, the Warehouse watch in WarehouseWatch.

#include "app/browse/BoardBrowser.h"
#include "app/browse/BoardTreeBuilder.h"
#include "app/browse/BoardTreeModel.h"
#include "app/browse/MessageListModel.h"
#include "app/browse/MessageMarks.h"
#include "app/browse/ReadingNavigator.h"
#include "comm/ServiceAccount.h"
#include "store/DataFolder.h"
#include "store/ServiceConfiguration.h"
#include "ui/common/MenuValidation.h"
#include "ui/shell/BoardCommands.h"
#include "ui/shell/DataFolderSession.h"
#include "ui/shell/WarehouseWatch.h"
#include "ui/shell/WindowGroups.h"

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

class AboutPanel;
class AddressBook;
class AlertPanel;
class BrowserViewBinder;
class CommunicationRun;
class CommunicationWindows;
class EditorWindows;
class FilePanel;
class ExportActions;
class FindWindows;
class FolderPanel;
class Keychain;
class MainMenuWiring;
class SavePanel;
class SettingsWindows;
class ListWindows;
class SystemLog;
class TavrelMenus;
class ShellWindows;
class TavrelWindow;
class Trash;
class UrlOpener;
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
    const std::optional<DataFolder>& dataFolder() const { return m_dataFolder.folder(); }
    // The communication windows and runs; null until the start has found the data folder.
    CommunicationWindows* communication() { return m_groups ? m_groups->communication() : nullptr; }
    CommunicationRun* communicationRun();
    // The communication settings panel and the settings file list; null until the start has
    // found the data folder.
    SettingsWindows* settings() { return m_groups ? m_groups->settings() : nullptr; }
    ListWindows* lists() { return m_groups ? m_groups->lists() : nullptr; }
    // The message editors; null until the start has found the data folder.
    EditorWindows* editors() { return m_groups ? m_groups->editors() : nullptr; }
    // The exports, copies, external addresses and the address book.
    ExportActions& exports() { return *m_exports; }
    // The log cutting command: cuts the pages of Tmp into the board log files.
    void cutTempLog();
    // Find, memo and source view.
    FindWindows& findWindows() { return *m_findWindows; }
    // The preferences panels, expiry deletion and board maintenance; null until the start has
    // found the data folder.
    ShellWindows* shell() { return m_groups ? m_groups->shell() : nullptr; }
    // A patrol or a log cutting run is going on.
    bool isCommunicationBusy() const;
    // Rebuilds the board tree, keeping the reader's place, when another program changed the
    // boards; true when it did. The Warehouse folder's changes and the program's activation
    // call it.
    bool refreshChangedBoards();
    WarehouseWatcher* warehouseWatcher() { return m_warehouseWatch.watcher(); }

private:
    void awakeFromNib();
    void buildWindowGroups();
    void buildWarehouseWatch();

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
    BoardCommands m_boardCommands;
    TavrelMenus* m_menus = nullptr;
    BrowserViewBinder* m_binder = nullptr;
    ExportActions* m_exports = nullptr;
    MainMenuWiring* m_menuWiring = nullptr;
    AboutPanel* m_aboutPanel = nullptr;

    DataFolderSession m_dataFolder;
    // Null until the start has found the data folder.
    std::unique_ptr<WindowGroups> m_groups;
    WarehouseWatch m_warehouseWatch;
    QMetaObject::Connection m_focusConnection;
    std::unique_ptr<FindWindows> m_findWindows;
    bool m_terminated = false;
};

} // namespace tavrel
