#pragma once

// The forum and board lists in the windows: the forum list window (TVLGetForumList) with its
// downloads, the all-board list download panel, and on the communication settings panel the
// two board list buttons with the board selection sheet and the forum top table's rows from
// the forum list, its add-by-hand fields and its store button.

#include "app/lists/AllBoardCandidates.h"
#include "ui/lists/AllBoardDownloadPanel.h"
#include "ui/lists/BoardSelectSheet.h"
#include "ui/lists/TVLGetForumList.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QLineEdit;
class QWidget;

namespace tavrel {

class AlertPanel;
class BoardListDownload;
class DataFolder;
class ForumListDownload;
class Preferences;
class ServiceConfiguration;
class SettingsWindows;
class SystemLog;
class TransferFactory;
class TransferGate;

class ListWindows : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        const DataFolder& dataFolder;
        const Preferences& preferences;
        const ServiceConfiguration& configuration;
        AlertPanel& alerts;
        SystemLog& log;
        // The communication commands' transfers and their gate.
        TransferFactory& transfers;
        TransferGate& gate;
        SettingsWindows& settings;
        QWidget* mainWindow;
    };

    explicit ListWindows(const Setup& setup, QObject* parent = nullptr);
    ~ListWindows() override;

    // The menu commands.
    void orderFrontForumListWindow();
    void orderFrontAllBoardDownloadPanel();

    // The settings panel's actions.
    void orderFrontSelectBoardPanel();
    void orderFrontSelectCm_FreeboardPanel();
    void selectFromAllBoardOK();
    void addNewForumTop();
    void setDownloadForumTop();

    ForumListDownload& download() { return *m_download; }
    TVLGetForumList& forumListWindow() { return *m_window; }
    BoardSelectSheet& selectSheet() { return *m_selectSheet; }
    AllBoardCandidates& candidates() { return m_candidates; }

private:
    void addPanelControls();
    void showSelectSheet();

    Setup m_setup;
    std::unique_ptr<ForumListDownload> m_download;
    AllBoardCandidates m_candidates;
    // Windows owned by their parents, which may be gone first when the application ends.
    QPointer<TVLGetForumList> m_window;
    QPointer<BoardSelectSheet> m_selectSheet;
    QPointer<AllBoardDownloadPanel> m_allBoardPanel;
    std::unique_ptr<BoardListDownload> m_allBoardDownload;
    QLineEdit* m_newForumTopID = nullptr;
    QLineEdit* m_newForumTopName = nullptr;
    QLineEdit* m_newForumTopURL = nullptr;
};

} // namespace tavrel
