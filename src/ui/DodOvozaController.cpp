/*
 * Builds the board browser with its navigator and marks, the main window, and that window's view
 * binder, menus and find windows. Start-up is completed in applicationDidFinishLaunching, which
 * checks for curl, reads the keychain and preferences, settles the data folder, and only then
 * creates the communication windows and fills the tables. Menu actions are matched to commands by
 * objectName. Every command and every menu opening is followed by validateMenus, which enables
 * each action from a MenuContext built from the selected message row and the log cutting sheet.
 * Shutdown goes through terminate, which saves state once and quits through the platform's quit
 * function.
 */
#include "ui/DodOvozaController.h"

#include "app/LogCutRun.h"
#include "comm/CommunicationRun.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "store/DataFolderChooser.h"
#include "store/ServiceConfigurationPreference.h"
#include "store/UiTexts.h"
#include "ui/BrowserViewBinder.h"
#include "ui/CommunicationWindows.h"
#include "ui/FindWindows.h"
#include "ui/KobetsuSetteiSheet.h"
#include "ui/LogCutSheet.h"
#include "ui/MessageTextView.h"
#include "ui/TavrelMenus.h"
#include "ui/TavrelWindow.h"
#include "ui/WindowTexts.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace tavrel {

// The service configuration is built once here, from overrides stored in preferences, and the
// browser receives its actionToThisUser value at construction.
DodOvozaController::DodOvozaController(const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_preferences(platform.preferences)
    , m_configuration(
          ServiceConfiguration::withOverrides(serviceConfigurationOverrides(platform.preferences)))
    , m_account(platform.keychain)
    , m_builder(platform.alerts, platform.trash, platform.log)
    , m_browser(m_treeModel, m_listModel, m_builder, platform.preferences, platform.log,
                m_configuration.actionToThisUser())
    , m_navigator(m_browser, platform.alerts)
    , m_marks(m_browser, platform.log)
    , m_window(std::make_unique<TavrelWindow>())
{
    // A Platform without a quit function gets one that ends the Qt event loop, so every later call
    // of quitApplication has a target.
    if (!m_platform.quitApplication)
        m_platform.quitApplication = [] { QCoreApplication::quit(); };
    awakeFromNib();
}

DodOvozaController::~DodOvozaController() = default;

void DodOvozaController::awakeFromNib()
{
    // The binder, menus and find windows must exist before connectMenus, whose commands call into
    // them.
    m_binder = new BrowserViewBinder(*m_window, m_browser, m_navigator, m_preferences, this);
    m_menus = new TavrelMenus(m_window->menuBar(), this);
    m_findWindows = std::make_unique<FindWindows>(m_browser, *m_window, m_platform.alerts, m_platform.log);
    connectMenus();
    connect(m_binder, &BrowserViewBinder::selectionChanged, this, &DodOvozaController::validateMenus);
    connect(m_window.get(), &TavrelWindow::quitRequested, this, &DodOvozaController::terminate);
    // The log's detail flag comes from preferences here, and applicationWillTerminate writes it
    // back.
    m_platform.log.setDetailEnabled(m_preferences.get(Pref::KihonLogDetailOutputCheck));
    // The text view takes the reading keys, so it starts with the focus.
    m_window->hatsugenNaiyouTextView()->setFocus();
}

void DodOvozaController::connectMenus()
{
    // Keys are action objectNames. An action whose name is missing here gets no triggered
    // connection, but validateMenus still sets its enabled state.
    const QHash<QString, std::function<void()>> commands{
        {QStringLiteral("KobetsuKaigishitsuSetteiMenuTitle"),
         [this] { orderFrontKobetsuKaigishitsuSettei(); }},
        {QStringLiteral("QuitMenuTitle"), [this] { terminate(); }},
        {QStringLiteral("SousaAccsessDodOvozaMenuTitle"), [this] { orderFrontTsuushinPanel(); }},
        {QStringLiteral("SousaLogCutMenuTitle"), [this] { cutTempLog(); }},
        {QStringLiteral("SousaReadMidokuMenuTitle"), [this] { readMidoku(); }},
        {QStringLiteral("SousaCommentMotoMesMoveMenuTitle"), [this] { m_navigator.goCommentMotoMessage(); }},
        {QStringLiteral("GoBackMenuTitle"), [this] { m_navigator.goBackDisplayedMessage(); }},
        {QStringLiteral("SousaMesAttrMenuKidokuThisMesTitle"), [this] { m_marks.setThisHatsugenKidoku(); }},
        {QStringLiteral("SousaMesAttrMenuKidokuThisBoardTitle"), [this] { m_marks.setAllHatsugenKidoku(); }},
        {QStringLiteral("SousaMesAttrMenuKidokuAllBoardTitle"),
         [this] { m_marks.setAllBoardHatsugenKidoku(); }},
        {QStringLiteral("SousaMesAttrMenuMidokuThisMesTitle"), [this] { m_marks.setThisHatsugenMidoku(); }},
        {QStringLiteral("SousaMesAttrMenuMidokuThisBoardTitle"), [this] { m_marks.setAllHatsugenMidoku(); }},
        {QStringLiteral("SousaMesAttrMenuLockThisMesTitle"), [this] { m_marks.setThisHatsugenLocked(); }},
        {QStringLiteral("SousaMesAttrMenuDeleteThisMesTitle"),
         [this] { m_marks.setThisHatsugenSakujoShitei(); }},
        {QStringLiteral("SousaMesAttrMenuKaijoThisMesTitle"), [this] { m_marks.setThisHatsugenLockKaijo(); }},
        {QStringLiteral("AboutMenuTitle"), [this] { orderFrontMyAboutPanel(); }},
        {QStringLiteral("FindPanelMenuTitle"), [this] { m_findWindows->orderFrontMyFindPanel(); }},
        {QStringLiteral("FindNextMenuTitle"), [this] { m_findWindows->findNext(); }},
        {QStringLiteral("FindPrevMenuTitle"), [this] { m_findWindows->findPrev(); }},
        {QStringLiteral("FindAllMenuTitle"), [this] { m_findWindows->findAll(); }},
        {QStringLiteral("MemoWindowMenuTitle"), [this] { m_findWindows->orderMemoViewWindow(); }},
        {QStringLiteral("SourceViewMenuTitle"), [this] { m_findWindows->orderSourceViewWindow(); }},
    };
    for (QAction* item : m_menus->actions()) {
        // value returns an empty std::function for an unknown name, and an empty one tests false.
        const auto command = commands.value(item->objectName());
        if (command) {
            // The command is copied into the lambda, so the local hash can go when this function
            // returns.
            connect(item, &QAction::triggered, this, [this, command] {
                command();
                validateMenus();
            });
        }
    }
    // Revalidating on aboutToShow keeps enabled states current even after changes that emitted no
    // selectionChanged.
    for (QMenu* menu : m_menus->menus())
        connect(menu, &QMenu::aboutToShow, this, &DodOvozaController::validateMenus);
}

bool DodOvozaController::applicationDidFinishLaunching()
{
    // Returns false and quits when curl is missing or no data folder is settled. The order
    // matters: the communication windows and makeTableNow both need m_dataFolder, and the find
    // windows receive the warehouse before makeTableNow tells them the boards changed.
    if (!QFileInfo::exists(m_platform.curlPath)) {
        m_platform.alerts.runAlert(
            {uiText(u"NoCURLAlertTitle"), uiText(u"NoCURLAlertMessage"), {uiText(u"OK")}});
        m_platform.quitApplication();
        return false;
    }
    m_account.readFromKeychain();
    readPreferenceFields();
    m_preferences.writeStartDefaults(QStringLiteral(TAVREL_VERSION));

    DataFolderChooser chooser(m_platform.alerts, m_platform.folders);
    // The chooser starts from the stored path, or from an empty string when none is stored;
    // nullopt means no folder was settled.
    const std::optional<QString> path =
        chooser.ensureAtStartup(m_preferences.get(Pref::TVLFolderPath).value_or(QString()));
    if (!path) {
        m_platform.quitApplication();
        return false;
    }
    // The preference is written only when the settled path differs from the stored one, for
    // example when nothing was stored.
    if (m_preferences.get(Pref::TVLFolderPath) != *path)
        m_preferences.set(Pref::TVLFolderPath, *path);
    m_dataFolder.emplace(*path);
    m_findWindows->setWarehouse(m_dataFolder->warehousePath());
    buildCommunicationRun();
    makeTableNow();
    restorePaneSizes();
    return true;
}

void DodOvozaController::readPreferenceFields()
{
    m_defaultHandleName = m_preferences.get(Pref::HandleName);
    m_defaultEMailAddress = m_preferences.get(Pref::EMailAddress);
    m_defaultLinkSite = m_preferences.get(Pref::LinkSite);
    m_defaultIsSakujo = m_preferences.get(Pref::IsSakujo);
    m_defaultSakujoSettei = m_preferences.get(Pref::SakujoDay);
    m_defaultHatsugenIntervalTime = m_preferences.get(Pref::HatsugenIntervalTime);
    m_defaultInyouFu = m_preferences.get(Pref::DefaultInyouFu);
    m_defaultIsCompletePageScroll = m_preferences.get(Pref::CompletePageScrollFlag);
}

void DodOvozaController::buildCommunicationRun()
{
    // The windows and runs are created once; later calls keep the existing ones.
    if (m_communication)
        return;
    m_communication = std::make_unique<CommunicationWindows>(CommunicationWindows::Setup{
        *m_dataFolder,
        m_account,
        m_configuration,
        m_preferences,
        m_platform.alerts,
        m_platform.log,
        m_window.get(),
        m_platform.cutterProgram,
        [this] {
            // Before the files change, the displayed board is saved and the tree deselected; the
            // menus are then revalidated because the selection is gone.
            m_browser.saveNowHyoujiKaigishitu();
            m_browser.noSelectMyKaigishitsuTable();
            validateMenus();
        },
        [this] { makeTableNow(); },
    });
}

CommunicationRun* DodOvozaController::communicationRun()
{
    // Null until applicationDidFinishLaunching has built the communication windows.
    return m_communication ? &m_communication->run() : nullptr;
}

void DodOvozaController::cutTempLog()
{
    if (m_communication)
        m_communication->logCut().cutTempLog();
}

void DodOvozaController::restorePaneSizes()
{
    if (const auto height = m_preferences.get(Pref::HatsugenTitleTableFrameSizeHeight))
        m_window->setMessageListPaneHeight(int(*height) + 8);
    if (const auto width = m_preferences.get(Pref::KaigishitsuTableFrameSizeWidth))
        m_window->setBoardPaneWidth(int(*width));
}

void DodOvozaController::makeTableNow()
{
    // Does nothing until a data folder exists.
    if (!m_dataFolder)
        return;
    m_browser.makeTableNow(m_dataFolder->warehousePath());
    // The files may have changed: the search index takes in those that did.
    m_findWindows->boardsChanged();
    // After the rebuild, the tree is expanded and scrolled to its top, and the menus are
    // revalidated because the selected rows may have changed.
    m_binder->showTreeTop();
    validateMenus();
}

bool DodOvozaController::applicationShouldTerminate()
{
    // Nothing can hold unsaved work yet: the message editor asks its question here.
    return true;
}

void DodOvozaController::applicationWillTerminate()
{
    // m_terminated makes the saving run only once, however many times this is called.
    if (m_terminated)
        return;
    m_terminated = true;
    m_browser.saveNowHyoujiKaigishitu();
    m_preferences.set(Pref::HatsugenTitleTableFrameSizeHeight, m_window->messageListPaneHeight());
    m_preferences.set(Pref::KaigishitsuTableFrameSizeWidth, m_window->boardPaneWidth());
    m_preferences.set(Pref::KihonLogDetailOutputCheck, m_platform.log.isDetailEnabled());
    // A failed sync is only logged together with the file path; shutdown still goes on.
    if (!m_preferences.sync())
        m_platform.log.log(QStringLiteral("Could not write the preferences file ") +
                           m_preferences.filePath());
}

void DodOvozaController::terminate()
{
    // applicationShouldTerminate can stop the quit; only when it allows it is state saved and the
    // quit function called.
    if (!applicationShouldTerminate())
        return;
    applicationWillTerminate();
    m_platform.quitApplication();
}

bool DodOvozaController::applicationOpenFile(const QString& path)
{
    // False before the communication windows exist, so a file that arrives before start-up
    // finishes is refused.
    return m_communication && m_communication->run().openSettingsFile(path);
}

MenuContext DodOvozaController::menuContext() const
{
    MenuContext context;
    if (m_communication) {
        const LogCutSheet& sheet = m_communication->sheet();
        // workSheetIsKey is set only when the sheet exists, is shown and is the active window.
        context.workSheetIsKey = sheet.isVisible() && sheet.isActiveWindow();
    }
    const int row = m_browser.selectedMessageRow();
    // A record pointer is given only for a row inside the list model; -1 or a row past the end
    // leaves selectedRecord as MenuContext starts it.
    if (row >= 0 && row < m_listModel.size())
        context.selectedRecord = &m_listModel.recordAt(row);
    return context;
}

bool DodOvozaController::validateMenuItem(const QAction* item) const
{
    return MenuValidation::validateMenuItem(item->objectName(), menuContext());
}

void DodOvozaController::validateMenus()
{
    // The context is built once, so every action in this pass is judged against the same state.
    const MenuContext context = menuContext();
    for (QAction* item : m_menus->actions())
        item->setEnabled(MenuValidation::validateMenuItem(item->objectName(), context));
}

void DodOvozaController::orderFrontTsuushinPanel()
{
    if (m_communication)
        m_communication->run().orderFrontTsuushinPanel();
}

void DodOvozaController::orderFrontMyAboutPanel()
{
    // The %1 in the version text is replaced with TAVREL_VERSION; both texts are HTML-escaped
    // because the about box shows rich text.
    const QString version = windowText(u"CFBundleShortVersionString")
                                .replace(QStringLiteral("%1"), QStringLiteral(TAVREL_VERSION));
    QMessageBox::about(m_window.get(), windowText(u"AboutMenuTitle"),
                       u"<h3>Tavrel</h3><p>" + version.toHtmlEscaped() + u"</p><p>" +
                           windowText(u"AboutNoticeText").toHtmlEscaped() + u"</p>");
}

void DodOvozaController::orderFrontKobetsuKaigishitsuSettei()
{
    KaigishitsuItem* board = m_browser.selectedBoard();
    // Returns without a dialog when no board is selected or the board has no header.
    if (!board || !board->header())
        return;
    KobetsuSetteiSheet sheet(m_window.get());
    sheet.setValues(KobetsuKaigishitsuSettei::valuesFor(*board->header()));
    // Only an accepted sheet applies its values, to the header and to the current message array,
    // after which the board label is refreshed.
    if (sheet.exec() != QDialog::Accepted)
        return;
    KobetsuKaigishitsuSettei::apply(*board->header(), sheet.values(), m_listModel.messageArray());
    m_browser.updateBoardLabel();
}

bool DodOvozaController::showBoardMessage(const QString& boardID, const QString& number)
{
    // Walks the flat tree rows to the first board whose ID matches, skipping rows where boardAtRow
    // gives null. The displayed board is saved before the move. When the number is not in the
    // list, the board is shown with no message selected, and true is still returned.
    for (int row = 0; row < m_treeModel.flatRowCount(); ++row) {
        const KaigishitsuItem* board = m_treeModel.boardAtRow(row);
        if (!board || board->kaigishitsuID() != boardID)
            continue;
        m_browser.saveNowHyoujiKaigishitu();
        m_browser.selectBoardRow(row, Reveal::Scroll);
        m_browser.clickForumKaigishitsuTable();
        if (const int message = m_listModel.rowOfNumber(number); message >= 0) {
            m_browser.selectMessageRow(message, Reveal::Centred);
            m_browser.clickMessageTitleTable();
        }
        validateMenus();
        return true;
    }
    return false;
}

void DodOvozaController::readMidoku()
{
    // Goes through the binder so the text view is paged as well.
    m_binder->readMidoku();
}

} // namespace tavrel
