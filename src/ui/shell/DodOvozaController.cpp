/*
 * Wires the main window to the browsing objects and runs the program's start and quit. The
 * constructor builds the models and the window; awakeFromNib adds the binder, exports, menus,
 * about panel and find windows and connects them. applicationDidFinishLaunching checks for curl
 * and opens the data folder, and only then builds the window groups and the Warehouse watch that
 * need it; communication(), settings(), editors() and shell() return null until it does.
 * makeTableNow is the common rebuild after a start, a folder change or a change made outside, and
 * validateMenus follows each change that can alter the menu items.
 */
#include "ui/shell/DodOvozaController.h"

#include "app/browse/DisplayedPosition.h"
#include "app/browse/LinkOpening.h"
#include "app/logcut/LogCutRun.h"
#include "app/settings/CommunicationSettingsEditor.h"
#include "comm/CommunicationRun.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "platform/UrlOpener.h"
#include "store/ServiceConfigurationPreference.h"
#include "ui/browse/BrowserViewBinder.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/compose/EditorWindows.h"
#include "ui/export/ExportActions.h"
#include "ui/find/FindWindows.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/shell/AboutPanel.h"
#include "ui/shell/MainMenuCommands.h"
#include "ui/shell/MainMenuWiring.h"
#include "ui/shell/MainWindowState.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace tavrel {

// Initialisers run in the header's member order: m_browser, m_navigator, m_marks and
// m_boardCommands take references to members declared above them, so moving members in the header
// would hand them unconstructed objects.
DodOvozaController::DodOvozaController(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_preferences(platform.preferences)
    , m_configuration(
          ServiceConfiguration::withOverrides(serviceConfigurationOverrides(platform.preferences)))
    , m_account(platform.keychain)
    , m_builder(platform.alerts, platform.trash, platform.log)
    , m_browser(m_treeModel, m_listModel, m_builder, platform.preferences, platform.log, platform.alerts,
                m_configuration.actionToThisUser())
    , m_navigator(m_browser, platform.alerts)
    , m_marks(m_browser, platform.log)
    , m_window(std::make_unique<TavrelWindow>())
    , m_boardCommands({m_treeModel, m_listModel, m_browser, m_window.get()})
    , m_dataFolder({platform.alerts, platform.folders, platform.log, platform.preferences})
{
    // Without a given quit function, quitting ends Qt's event loop.
    if (!m_platform.quitApplication)
        m_platform.quitApplication = [] { QCoreApplication::quit(); };
    awakeFromNib();
}

DodOvozaController::~DodOvozaController()
{
    // Windows going away move the focus; nothing is validated any more.
    disconnect(m_focusConnection);
}

void DodOvozaController::awakeFromNib()
{
    // The binder comes first because the menu wiring, the command table and the context menus all
    // take it.
    m_binder = new BrowserViewBinder(*m_window, m_browser, m_navigator, m_preferences, this);
    m_exports = new ExportActions({m_browser, m_configuration, m_platform.alerts, m_platform.log, *m_window,
                                   m_platform.saves, m_platform.urls, m_platform.addressBook},
                                  this);
    m_menus = new TavrelMenus(m_window->menuBar(), this);
    // The lambda reads m_groups when it is called, since the groups are built only after the start
    // finds the data folder.
    m_menuWiring = new MainMenuWiring({*m_menus, *m_window, *m_binder, *m_exports, m_browser, m_listModel,
                                       [this] { return m_groups.get(); }},
                                      this);
    m_aboutPanel = new AboutPanel({m_window.get(), m_platform.alerts, m_platform.log, m_platform.urls}, this);
    m_findWindows = std::make_unique<FindWindows>(m_browser, *m_window, m_platform.alerts, m_platform.log);
    // Exports add their commands to the table before the wiring connects it, so export items get
    // connected with the rest.
    MainMenuCommands::Table commands = MainMenuCommands::of(*this, *m_binder);
    m_exports->addMenuCommands(commands);
    m_menuWiring->connectCommands(commands);
    MainWindowState::restoreFrame(*m_window, m_preferences);
    m_menuWiring->connectContextMenus();
    connect(m_binder, &BrowserViewBinder::selectionChanged, this, &DodOvozaController::validateMenus);
    connect(m_window.get(), &TavrelWindow::quitRequested, this, &DodOvozaController::terminate);
    // Which window is in front and which view has the focus decide the editors' items.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &DodOvozaController::validateMenus);
    // The detail log switch is read here and written back in applicationWillTerminate.
    m_platform.log.setDetailEnabled(m_preferences.get(Pref::KihonLogDetailOutputCheck));
    // The text view takes the reading keys, so it starts with the focus.
    m_window->hatsugenNaiyouTextView()->setFocus();
    // A clicked link opens only when a URL opener was given; otherwise the click does nothing.
    connect(m_window->hatsugenNaiyouTextView(), &MessageTextView::linkClicked, this,
            [this](const QString& url) {
                if (m_platform.urls)
                    LinkOpening::open(url, *m_platform.urls, m_platform.alerts);
            });
}

bool DodOvozaController::applicationDidFinishLaunching()
{
    // A missing curl stops the start before the keychain, preferences or data folder are touched;
    // the caller gets false after quit is requested.
    if (!QFileInfo::exists(m_platform.curlPath)) {
        m_platform.alerts.runAlert(
            {uiText(u"NoCURLAlertTitle"), uiText(u"NoCURLAlertMessage"), {uiText(u"OK")}});
        m_platform.quitApplication();
        return false;
    }
    m_account.readFromKeychain();
    m_preferences.writeStartDefaults(QStringLiteral(TAVREL_VERSION));
    // No folder chosen, or one held by another program, also ends the start here.
    if (!m_dataFolder.openAtStart()) {
        m_platform.quitApplication();
        return false;
    }
    m_findWindows->setWarehouse(dataFolder()->warehousePath());
    buildWindowGroups();
    buildWarehouseWatch();
    makeTableNow();
    // The displayed position is restored only after makeTableNow has filled the tree it points
    // into.
    DisplayedPosition::restore(m_browser, m_preferences);
    MainWindowState::restorePaneSizes(*m_window, m_preferences);
    // Once the window is up: a message kept from a crash is offered back, and pages that a log
    // cutting run stopped, failed or was killed before cutting are cut now.
    QTimer::singleShot(0, this, [this] {
        if (EditorWindows* editors = this->editors())
            editors->offerRestore();
        if (CommunicationWindows* communication = this->communication())
            communication->logCut().cutUncutPages();
    });
    return true;
}

void DodOvozaController::buildWindowGroups()
{
    // Groups are created on the first call only; later calls just rebuild them.
    if (!m_groups) {
        m_groups = std::make_unique<WindowGroups>(WindowGroups::Setup{
            *dataFolder(),
            m_account,
            m_configuration,
            m_preferences,
            m_platform.alerts,
            m_platform.folders,
            m_platform.files,
            m_platform.log,
            m_platform.trash,
            m_browser,
            *m_window,
            m_platform.cutterProgram,
            m_platform.timedPatrolMinute,
            [this] {
                // The groups call this to leave the current board: its displayed state is saved
                // before the selection is cleared, then the menus are revalidated because their
                // items depend on the selection.
                m_browser.saveNowHyoujiKaigishitu();
                m_browser.noSelectMyKaigishitsuTable();
                validateMenus();
            },
            [this] { makeTableNow(); },
            [this](const QString& path) { return takeDataFolder(path); },
            [this](const QString& bbsID) { return m_boardCommands.boardNameOf(bbsID); },
            m_menuWiring,
        });
    }
    m_groups->build();
}

void DodOvozaController::buildWarehouseWatch()
{
    // The busy check reads false until the groups exist; a detected change runs
    // refreshChangedBoards.
    m_warehouseWatch.start(
        dataFolder()->warehousePath(),
        {
            m_browser,
            m_platform.log,
            [this] { makeTableNow(); },
            [this] { return m_groups && m_groups->isDataFolderBusy(); },
        },
        [this] { refreshChangedBoards(); }, this);
}

bool DodOvozaController::isCommunicationBusy() const
{
    // False before the groups exist, since no run can have started.
    return m_groups && m_groups->isCommunicationBusy();
}

bool DodOvozaController::takeDataFolder(const QString& path)
{
    // In place: the communication runs and the shell hold this very object.
    const bool taken = m_dataFolder.take(path, [this] {
        // Runs only after the new folder is locked, so the current board's state is saved into the
        // old folder before the switch.
        m_browser.saveNowHyoujiKaigishitu();
        m_browser.noSelectMyKaigishitsuTable();
    });
    if (!taken)
        return false;
    // The search index is kept per data folder.
    m_findWindows->setWarehouse(dataFolder()->warehousePath());
    // The tree is rebuilt from the new Warehouse, then pages left uncut in the new folder are cut.
    makeTableNow();
    if (CommunicationWindows* communication = this->communication())
        communication->logCut().cutUncutPages();
    return true;
}

bool DodOvozaController::refreshChangedBoards()
{
    // When nothing changed, the menus are left alone and the caller gets false.
    if (!m_warehouseWatch.refreshIfChanged())
        return false;
    validateMenus();
    return true;
}

CommunicationRun* DodOvozaController::communicationRun()
{
    CommunicationWindows* communication = this->communication();
    return communication ? &communication->run() : nullptr;
}

void DodOvozaController::cutTempLog()
{
    if (CommunicationWindows* communication = this->communication())
        communication->logCut().cutTempLog();
}

void DodOvozaController::makeTableNow()
{
    // Nothing to build before a data folder is open, for example when the start failed.
    if (!dataFolder())
        return;
    const QString warehouse = dataFolder()->warehousePath();
    m_browser.makeTableNow(warehouse);
    // The watch is told which Warehouse the tree was just built from.
    m_warehouseWatch.tableBuilt(warehouse);
    // The files may have changed: the search index takes in those that did.
    m_findWindows->boardsChanged();
    m_binder->showTreeTop();
    // The settings panel's table is refreshed only once the groups exist.
    if (SettingsWindows* settings = this->settings())
        settings->editor().makeComSetteiTable();
    validateMenus();
}

bool DodOvozaController::applicationShouldTerminate()
{
    EditorWindows* editors = this->editors();
    // Without editors nothing holds the quit back; otherwise the editors decide.
    return !editors || editors->applicationShouldTerminate();
}

void DodOvozaController::applicationWillTerminate()
{
    // The flag makes saving run once even when more than one quit path calls this.
    if (m_terminated)
        return;
    m_terminated = true;
    m_browser.saveNowHyoujiKaigishitu();
    DisplayedPosition::save(m_browser, m_preferences);
    MainWindowState::save(*m_window, *m_binder, m_preferences);
    m_preferences.set(Pref::KihonLogDetailOutputCheck, m_platform.log.isDetailEnabled());
    // The unread title colour is kept as two preferences: the colour and whether it is in use.
    const UnreadTitleColor unread = m_treeModel.unreadTitleColor();
    m_preferences.set(Pref::MidokuMessageTitleColor, unread.color);
    m_preferences.set(Pref::IsSettingMidokuMessageTitleColor, unread.enabled);
    if (EditorWindows* editors = this->editors()) {
        const QFont font = editors->messageEditorFont();
        m_preferences.set(Pref::MessageEditorContentsFontName, font.family());
        m_preferences.set(Pref::MessageEditorContentsFontSize, font.pointSizeF());
    }
    QString error;
    // A failed write is logged and alerted, but quitting goes on.
    if (!m_preferences.sync(&error)) {
        m_platform.log.log(QStringLiteral("Could not write the preferences file: ") + error);
        m_platform.alerts.runAlert({uiText(u"CouldNotSavePreferencesAlertTitle"),
                                    uiText(u"CouldNotSavePreferencesAlertMessage") + u'\n' + error,
                                    {uiText(u"OK")}});
    }
}

void DodOvozaController::terminate()
{
    // Quits only when the editors agree, and saves state before the event loop ends.
    if (!applicationShouldTerminate())
        return;
    applicationWillTerminate();
    m_platform.quitApplication();
}

bool DodOvozaController::applicationOpenFile(const QString& path)
{
    // False before the groups exist: no settings file can be opened yet.
    return m_groups && m_groups->openSettingsFile(path);
}

bool DodOvozaController::validateMenuItem(const QAction* item) const
{
    return m_menuWiring->validateMenuItem(item);
}

void DodOvozaController::validateMenus()
{
    m_menuWiring->validateMenus();
}

void DodOvozaController::orderFrontTsuushinPanel()
{
    if (CommunicationWindows* communication = this->communication())
        communication->run().orderFrontTsuushinPanel();
}

void DodOvozaController::orderFrontMyAboutPanel()
{
    m_aboutPanel->orderFront();
}

void DodOvozaController::pushGoMyWWWSiteOnAboutPanel()
{
    m_aboutPanel->openWebPage();
}

void DodOvozaController::orderFrontKobetsuKaigishitsuSettei()
{
    m_boardCommands.orderFrontKobetsuKaigishitsuSettei();
}

bool DodOvozaController::showBoardMessage(const QString& boardID, const QString& number)
{
    // Menus are revalidated only when the board was found and shown.
    if (!m_boardCommands.showBoardMessage(boardID, number))
        return false;
    validateMenus();
    return true;
}

void DodOvozaController::readMidoku()
{
    m_binder->readMidoku();
}

} // namespace tavrel
