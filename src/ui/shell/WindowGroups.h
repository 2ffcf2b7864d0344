#pragma once

// The window groups that work on the data folder, built once the start has found it: the
// communication windows and runs, the shell's panels and runs (preferences, expiry deletion,
// board maintenance), the communication settings windows, the forum and board lists and the
// message editors. Answers what keeps the data folder busy and what the groups show, for the
// menus.

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class CommunicationWindows;
class DataFolder;
class EditorWindows;
class FilePanel;
class FolderPanel;
class ListWindows;
class Preferences;
class ServiceAccount;
class ServiceConfiguration;
class SettingsWindows;
class ShellWindows;
class SystemLog;
class TavrelWindow;
class Trash;
struct MenuContext;

class WindowGroups
{
public:
    struct Setup
    {
        // The controller's data folder; it changes in place when another one is taken.
        const DataFolder& dataFolder;
        ServiceAccount& account;
        const ServiceConfiguration& configuration;
        Preferences& preferences;
        AlertPanel& alerts;
        FolderPanel& folders;
        FilePanel& files;
        SystemLog& log;
        Trash& trash;
        BoardBrowser& browser;
        TavrelWindow& mainWindow;
        // The log cutter, tavrelsplit.
        QString cutterProgram;
        // How long a minute of the timed patrol's interval lasts.
        std::chrono::milliseconds timedPatrolMinute;
        // Saves the displayed board and deselects the board tree before a run changes the files.
        std::function<void()> saveAndDeselectBoard;
        // Rebuilds everything that shows the data folder.
        std::function<void()> makeTableNow;
        // Takes over a valid data folder; false when it could not.
        std::function<bool(const QString& path)> takeDataFolder;
        // The name of a board the board tree knows, by ID; empty when unknown.
        std::function<QString(const QString& bbsID)> boardName;
        // Gets the Show and Hide events of the panels whose being shown the menus depend on.
        QObject* visibilityFilter;
    };

    explicit WindowGroups(const Setup& setup);
    ~WindowGroups();

    // Builds the groups in turn; each is null until built, and built once.
    void build();

    CommunicationWindows* communication() const { return m_communication.get(); }
    ShellWindows* shell() const { return m_shell.get(); }
    SettingsWindows* settings() const { return m_settings.get(); }
    ListWindows* lists() const { return m_lists.get(); }
    EditorWindows* editors() const { return m_editors.get(); }

    // A patrol or a log cutting run is going on.
    bool isCommunicationBusy() const;
    bool isDeletionRunning() const;
    // The program's own work changes the boards: a patrol, a log cutting run or the expiry
    // deletion.
    bool isDataFolderBusy() const;
    // A communication settings file handed to the program: a patrol with it; none while the
    // expiry deletion rewrites the boards.
    bool openSettingsFile(const QString& path);
    // What the groups' windows and runs tell the menus.
    void fillMenuContext(MenuContext& context) const;

private:
    void buildCommunication();
    void buildShell();
    void buildSettings();
    void buildEditors();

    Setup m_with;
    std::unique_ptr<CommunicationWindows> m_communication;
    std::unique_ptr<ShellWindows> m_shell;
    std::unique_ptr<SettingsWindows> m_settings;
    std::unique_ptr<ListWindows> m_lists;
    std::unique_ptr<EditorWindows> m_editors;
};

} // namespace tavrel
