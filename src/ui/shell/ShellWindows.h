#pragma once

// The application shell's windows and commands, built once the data folder is known: the
// basic settings panel and the line width panel, the expiry deletion sheet with its run, the
// two folder-emptying commands and the two board maintenance commands. The controller creates
// it and connects the menu items to it.
//
// Commands that rewrite or empty parts of the data folder wait while a patrol or a log
// cutting run is going on (`isBusy`): two writers of one board would lose one's work.

#include "app/browse/BrowserRoles.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tavrel {

class AlertPanel;
class BoardBrowser;
class BoardMaintenanceCommands;
class DataFolder;
class FolderEmptying;
class FolderPanel;
class KetaSoroeSetteiPanel;
class KihonSetteiPanel;
class Preferences;
class SakujoSyoriRun;
class SakujoSyoriSheet;
class ServiceConfiguration;
class SystemLog;
class TavrelWindow;
class Trash;

class ShellWindows : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        // The controller's data folder; it changes in place when the user picks another.
        const DataFolder& dataFolder;
        Preferences& preferences;
        const ServiceConfiguration& configuration;
        AlertPanel& alerts;
        FolderPanel& folders;
        Trash& trash;
        SystemLog& log;
        BoardBrowser& browser;
        TavrelWindow& mainWindow;
        // A patrol or a log cutting run is going on.
        std::function<bool()> isBusy;
        // Takes over a valid data folder; false when it could not (held by another program).
        std::function<bool(const QString& path)> takeDataFolder;
        // Rebuilds the board tree and the message list (`makeTableNow`).
        std::function<void()> makeTableNow;
    };

    explicit ShellWindows(const Setup& setup, QObject* parent = nullptr);
    ~ShellWindows() override;

    // Preferences.
    void orderFrontKihonSettei();
    void myOrderFrontKetaSoroeSetteiPanel();
    // Expiry deletion and the two folders.
    void orderFrontSakujoSyoriPanel();
    void sakujoPostFolderContents();
    void sakujoSentMessageFolderContents();
    // Board maintenance.
    void deleteKaigishitsuName();
    void refindMessengerName();

    // The deletion sheet is the active window.
    bool deletionSheetIsKey() const;
    bool isDeletionRunning() const;

    KihonSetteiPanel& kihonSetteiPanel() { return *m_kihonPanel; }
    KetaSoroeSetteiPanel& ketaSoroeSetteiPanel() { return *m_ketaSoroePanel; }
    SakujoSyoriSheet& sakujoSyoriSheet() { return *m_sheet; }
    SakujoSyoriRun& sakujoSyoriRun() { return *m_run; }

private:
    // False, after telling the user, while the data folder's boards are in other hands.
    bool mayChangeDataFolder();
    void dataFolderChosen(const std::optional<QString>& path);
    void unreadTitleColorChanged(const UnreadTitleColor& color);
    // Rebuilds the views and shows again the board of that file (when it is still there).
    void rebuildAndSelect(const QString& boardPath);
    // The board maintenance commands for the displayed board.
    BoardMaintenanceCommands maintenanceCommands();

    Setup m_with;
    std::unique_ptr<KihonSetteiPanel> m_kihonPanel;
    std::unique_ptr<KetaSoroeSetteiPanel> m_ketaSoroePanel;
    bool m_kihonPanelPlaced = false;
    SakujoSyoriSheet* m_sheet = nullptr;
    std::unique_ptr<SakujoSyoriRun> m_run;
    std::unique_ptr<FolderEmptying> m_emptying;
    // The board shown before a deletion run, shown again after it.
    QString m_rememberedBoard;
};

} // namespace tavrel
