/*
 * Owns the shell's preference panels, the expiry deletion sheet with its run, the folder emptying
 * and the board maintenance commands, all built from one Setup. Commands that touch the data
 * folder first ask mayChangeDataFolder, which alerts and refuses while isBusy reports a run or a
 * deletion run is going. Around a deletion run the selected board's path is remembered, the
 * browser saves and deselects, and afterwards rebuildAndSelect rebuilds the views and selects that
 * board again. The same rebuild follows each board maintenance command, for the board displayed
 * when the command was made.
 */
#include "ui/shell/ShellWindows.h"

#include "app/browse/BoardBrowser.h"
#include "app/maintenance/BoardMaintenanceCommands.h"
#include "app/maintenance/FolderEmptying.h"
#include "app/maintenance/SakujoSyoriRun.h"
#include "app/shell/DataFolderChooser.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/DataFolder.h"
#include "store/ServiceConfiguration.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/ColorWell.h"
#include "ui/common/SheetPlacement.h"
#include "ui/compose/KetaSoroeSetteiPanel.h"
#include "ui/maintenance/SakujoSyoriSheet.h"
#include "ui/shell/KihonSetteiPanel.h"
#include "uitexts/UiTexts.h"

#include <QCheckBox>

namespace tavrel {

ShellWindows::ShellWindows(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_with(setup)
    , m_kihonPanel(std::make_unique<KihonSetteiPanel>(setup.preferences))
    , m_ketaSoroePanel(std::make_unique<KetaSoroeSetteiPanel>(setup.preferences))
    , m_sheet(new SakujoSyoriSheet(&setup.mainWindow))
    , m_emptying(std::make_unique<FolderEmptying>(setup.alerts, setup.trash, setup.log))
{
    // The warehouse path given here is the one at construction; each start sets the current one
    // again.
    m_run = std::make_unique<SakujoSyoriRun>(SakujoSyoriRun::Collaborators{
        setup.dataFolder.warehousePath(),
        setup.configuration.keijibanTitleSeparator(),
        setup.log,
        *m_sheet,
        [this] {
            // Called before the run: an empty path is kept when no board is selected, so nothing
            // is reselected afterwards.
            const KaigishitsuItem* board = m_with.browser.selectedBoard();
            m_rememberedBoard = board ? board->fullPath() : QString();
            m_with.browser.saveNowHyoujiKaigishitu();
            m_with.browser.noSelectMyKaigishitsuTable();
        },
        [this] { rebuildAndSelect(m_rememberedBoard); },
    });
    connect(m_sheet, &SakujoSyoriSheet::startClicked, this, [this] {
        // The user may have picked another data folder since construction.
        m_run->setWarehousePath(m_with.dataFolder.warehousePath());
        m_run->sakujoSyoriStart();
    });
    connect(m_sheet, &SakujoSyoriSheet::exitClicked, m_run.get(), &SakujoSyoriRun::sakujoSyoriExit);

    KihonSetteiPanel* panel = m_kihonPanel.get();
    connect(panel, &KihonSetteiPanel::dataFolderPathTyped, this, [this](const QString& path) {
        // Each of the three data folder handlers refuses while the boards are busy; the chooser's
        // empty result or a refused take puts the current path back into the panel.
        if (!mayChangeDataFolder())
            return;
        DataFolderChooser chooser(m_with.alerts, m_with.folders);
        dataFolderChosen(chooser.acceptTypedPath(path));
    });
    connect(panel, &KihonSetteiPanel::dataFolderChangeClicked, this, [this] {
        if (!mayChangeDataFolder())
            return;
        DataFolderChooser chooser(m_with.alerts, m_with.folders);
        dataFolderChosen(chooser.chooseDataFolder(m_with.dataFolder.path()));
    });
    connect(panel, &KihonSetteiPanel::dataFolderCreateClicked, this, [this] {
        if (!mayChangeDataFolder())
            return;
        DataFolderChooser chooser(m_with.alerts, m_with.folders);
        dataFolderChosen(chooser.createDataFolder());
    });
    // The panel's board colour switch is the main window's check box, which does the work.
    QCheckBox* windowCheck = m_with.mainWindow.useOriginalColorCheck();
    // The two connections keep panel and check box in step without a loop, since setChecked emits
    // toggled only when the state changes.
    connect(panel, &KihonSetteiPanel::useOriginalColorChanged, windowCheck, &QCheckBox::setChecked);
    connect(windowCheck, &QCheckBox::toggled, panel, &KihonSetteiPanel::showUseOriginalColor);
    connect(panel, &KihonSetteiPanel::unreadTitleColorChanged, this, &ShellWindows::unreadTitleColorChanged);
    connect(panel, &KihonSetteiPanel::logDetailChanged, this,
            [this](bool on) { m_with.log.setDetailEnabled(on); });
    connect(panel, &KihonSetteiPanel::messageFontChanged, this,
            [this] { m_with.browser.clickMessageTitleTable(); });
}

ShellWindows::~ShellWindows() = default;

void ShellWindows::orderFrontKihonSettei()
{
    // First shown over the main window, below its bar; afterwards where the user left it.
    if (!m_kihonPanel->isVisible() && !m_kihonPanelPlaced) {
        m_kihonPanel->adjustSize();
        placeOver(m_kihonPanel.get(), &m_with.mainWindow, 60);
        m_kihonPanelPlaced = true;
    }
    // The panel is handed the current values each time it comes to the front, so it never shows
    // stale ones.
    m_kihonPanel->orderFrontKihonSettei(
        {m_with.dataFolder.path(), m_with.mainWindow.useOriginalColorCheck()->isChecked(),
         m_with.browser.tree().unreadTitleColor(), m_with.log.isDetailEnabled()});
}

void ShellWindows::myOrderFrontKetaSoroeSetteiPanel()
{
    m_ketaSoroePanel->myOrderFrontKetaSoroeSetteiPanel();
}

bool ShellWindows::mayChangeDataFolder()
{
    // An empty isBusy counts as not busy; the deletion run is checked either way.
    if ((m_with.isBusy && m_with.isBusy()) || m_run->isRunning()) {
        m_with.alerts.runAlert(
            {uiText(u"ShellBusyAlertTitle"), uiText(u"ShellBusyAlertMessage"), {uiText(u"OK")}});
        return false;
    }
    return true;
}

void ShellWindows::dataFolderChosen(const std::optional<QString>& path)
{
    // Without a path, without takeDataFolder or when it fails, the panel shows the data folder
    // path that is still in use.
    if (path && m_with.takeDataFolder && m_with.takeDataFolder(*path))
        m_kihonPanel->showDataFolderPath(*path);
    else
        m_kihonPanel->showDataFolderPath(m_with.dataFolder.path());
}

void ShellWindows::unreadTitleColorChanged(const UnreadTitleColor& color)
{
    // Shown at once; the preferences get it when the application quits.
    m_with.browser.tree().setUnreadTitleColor(color);
    m_with.browser.list().setUnreadTitleColor(color);
}

void ShellWindows::orderFrontSakujoSyoriPanel()
{
    if (!mayChangeDataFolder())
        return;
    m_run->orderFrontSakujoSyoriPanel();
}

void ShellWindows::sakujoPostFolderContents()
{
    if (mayChangeDataFolder())
        m_emptying->emptyFolder(FolderEmptying::Folder::Post, m_with.dataFolder.postPath());
}

void ShellWindows::sakujoSentMessageFolderContents()
{
    if (mayChangeDataFolder())
        m_emptying->emptyFolder(FolderEmptying::Folder::SentMessages, m_with.dataFolder.sentMessagesPath());
}

void ShellWindows::deleteKaigishitsuName()
{
    maintenanceCommands().clearBoardTitle();
}

void ShellWindows::refindMessengerName()
{
    maintenanceCommands().readFieldsAgain();
}

BoardMaintenanceCommands ShellWindows::maintenanceCommands()
{
    // The board shown now is shown again from its file once the command has changed it.
    const KaigishitsuItem* board = m_with.browser.displayedBoard();
    // The path is fixed when the commands are made, so the rebuild reselects that board even if
    // the selection changes meanwhile.
    const QString path = board ? board->fullPath() : QString();
    return BoardMaintenanceCommands(m_with.browser, ServiceHosts(m_with.configuration), m_with.alerts,
                                    [this, path] { rebuildAndSelect(path); });
}

void ShellWindows::rebuildAndSelect(const QString& boardPath)
{
    if (m_with.makeTableNow)
        m_with.makeTableNow();
    BoardBrowser& browser = m_with.browser;
    // An empty path means rebuild only, leaving the selection as the rebuild left it.
    if (boardPath.isEmpty())
        return;
    // Linear scan of the flat rows; rows without a board are skipped. If no row matches, nothing
    // is selected.
    for (int row = 0; row < browser.tree().flatRowCount(); ++row) {
        const KaigishitsuItem* board = browser.tree().boardAtRow(row);
        if (!board || board->fullPath() != boardPath)
            continue;
        // An already selected row is not clicked again.
        if (row != browser.selectedBoardRow()) {
            browser.selectBoardRow(row, Reveal::Scroll);
            browser.clickForumKaigishitsuTable();
        }
        return;
    }
}

bool ShellWindows::deletionSheetIsKey() const
{
    // The sheet must be both shown and the active window.
    return m_sheet->isVisible() && m_sheet->isActiveWindow();
}

bool ShellWindows::isDeletionRunning() const
{
    return m_run->isRunning();
}

} // namespace tavrel
