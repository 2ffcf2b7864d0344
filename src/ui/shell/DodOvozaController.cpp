#include "ui/shell/DodOvozaController.h"

#include "app/settings/CommunicationSettingsEditor.h"
#include "app/browse/DisplayedPosition.h"
#include "app/browse/LinkOpening.h"
#include "app/logcut/LogCutRun.h"
#include "app/browse/ViewGeometry.h"
#include "app/browse/WarehouseRefresh.h"
#include "comm/CommunicationRun.h"
#include "platform/AlertPanel.h"
#include "platform/SystemLog.h"
#include "platform/UrlOpener.h"
#include "app/shell/DataFolderChooser.h"
#include "store/DataFolderLock.h"
#include "store/ServiceConfigurationPreference.h"
#include "uitexts/UiTexts.h"
#include "ui/shell/BrowserContextMenus.h"
#include "ui/browse/BrowserViewBinder.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/compose/EditorWindows.h"
#include "ui/export/ExportActions.h"
#include "ui/find/FindWindows.h"
#include "ui/browse/KobetsuSetteiSheet.h"
#include "ui/lists/ListWindows.h"
#include "ui/logcut/LogCutSheet.h"
#include "ui/compose/MessageEditor.h"
#include "ui/browse/MessageListView.h"
#include "ui/browse/MessageTextView.h"
#include "ui/compose/MyDeskMessageEditorCntl.h"
#include "ui/compose/MyMessageTemplateEdit.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/shell/ShellWindows.h"
#include "ui/settings/TVLEditTsushinSetting.h"
#include "ui/compose/TVLSyomeiSettei.h"
#include "ui/shell/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/settings/TsuushinSetteiPanel.h"
#include "ui/shell/WarehouseWatcher.h"
#include "ui/common/WindowTexts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tavrel {

namespace {

// The product's web page, opened from the about panel.
constexpr QStringView productWebPage = u"https://tavrel.org/";

} // namespace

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
{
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
    m_binder = new BrowserViewBinder(*m_window, m_browser, m_navigator, m_preferences, this);
    m_exports = new ExportActions({m_browser, m_configuration, m_platform.alerts, m_platform.log, *m_window,
                                   m_platform.saves, m_platform.urls, m_platform.addressBook},
                                  this);
    m_menus = new TavrelMenus(m_window->menuBar(), this);
    m_findWindows = std::make_unique<FindWindows>(m_browser, *m_window, m_platform.alerts, m_platform.log);
    connectMenus();
    restoreWindowState();
    connect(m_binder, &BrowserViewBinder::selectionChanged, this, &DodOvozaController::validateMenus);
    connect(m_window.get(), &TavrelWindow::quitRequested, this, &DodOvozaController::terminate);
    // Which window is in front and which view has the focus decide the editors' items.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &DodOvozaController::validateMenus);
    m_platform.log.setDetailEnabled(m_preferences.get(Pref::KihonLogDetailOutputCheck));
    // The text view takes the reading keys, so it starts with the focus.
    m_window->hatsugenNaiyouTextView()->setFocus();
    connect(m_window->hatsugenNaiyouTextView(), &MessageTextView::linkClicked, this,
            [this](const QString& url) {
                if (m_platform.urls)
                    LinkOpening::open(url, *m_platform.urls, m_platform.alerts);
            });
}

void DodOvozaController::withShell(void (ShellWindows::*command)())
{
    if (m_shell)
        (m_shell.get()->*command)();
}

void DodOvozaController::connectMenus()
{
    QHash<QString, std::function<void()>> commands{
        {QStringLiteral("KobetsuKaigishitsuSetteiMenuTitle"),
         [this] { orderFrontKobetsuKaigishitsuSettei(); }},
        {QStringLiteral("QuitMenuTitle"), [this] { terminate(); }},
        {QStringLiteral("SousaAccsessDodOvozaMenuTitle"), [this] { orderFrontTsuushinPanel(); }},
        {QStringLiteral("SousaLogCutMenuTitle"), [this] { cutTempLog(); }},
        {QStringLiteral("TimedJunkaiMenuTitle"),
         [this] {
             if (m_communication)
                 m_communication->orderFrontTimedPatrol();
         }},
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
        {QStringLiteral("CloseWindowMenuTitle"), [this] { closeKeyWindow(); }},
        {QStringLiteral("HatsugenColumnsViewMenuTitle"),
         [this] {
             m_binder->setColumnsView(
                 m_menus->action(QStringLiteral("HatsugenColumnsViewMenuTitle"))->isChecked());
         }},
        {QStringLiteral("ExpandAllThreadsMenuTitle"),
         [this] { m_window->hatsugenTitleTable()->expandAll(); }},
        {QStringLiteral("CollapseAllThreadsMenuTitle"),
         [this] { m_window->hatsugenTitleTable()->collapseAll(); }},
        {QStringLiteral("FindPanelMenuTitle"), [this] { m_findWindows->orderFrontMyFindPanel(); }},
        {QStringLiteral("FindNextMenuTitle"), [this] { m_findWindows->findNext(); }},
        {QStringLiteral("FindPrevMenuTitle"), [this] { m_findWindows->findPrev(); }},
        {QStringLiteral("FindAllMenuTitle"), [this] { m_findWindows->findAll(); }},
        {QStringLiteral("MemoWindowMenuTitle"), [this] { m_findWindows->orderMemoViewWindow(); }},
        {QStringLiteral("SourceViewMenuTitle"), [this] { m_findWindows->orderSourceViewWindow(); }},
        {QStringLiteral("KihonSetteiMenuTitle"), [this] { withShell(&ShellWindows::orderFrontKihonSettei); }},
        {QStringLiteral("KetaSoroeSetteiMenuTitle"),
         [this] { withShell(&ShellWindows::myOrderFrontKetaSoroeSetteiPanel); }},
        {QStringLiteral("FileDeleteMessageMenuTitle"),
         [this] { withShell(&ShellWindows::orderFrontSakujoSyoriPanel); }},
        {QStringLiteral("SakujoPostFolderMenuTitle"),
         [this] { withShell(&ShellWindows::sakujoPostFolderContents); }},
        {QStringLiteral("SakujoSentMessageFolderMenuTitle"),
         [this] { withShell(&ShellWindows::sakujoSentMessageFolderContents); }},
        {QStringLiteral("DeleteKaigishitsuNameMenuTitle"),
         [this] { withShell(&ShellWindows::deleteKaigishitsuName); }},
        {QStringLiteral("RefindMessengerNameMenuTitle"),
         [this] { withShell(&ShellWindows::refindMessengerName); }},
        {QStringLiteral("KankyouTsuushinSetteiMenuTitle"),
         [this] {
             if (m_settings)
                 m_settings->orderFrontTsuushinSettei();
         }},
        {QStringLiteral("FileTsuShinSetteiKanriMenuTitle"),
         [this] {
             if (m_settings)
                 m_settings->orderEditTsushinSettei();
         }},
        {QStringLiteral("ForumListMenuTitle"),
         [this] {
             if (m_lists)
                 m_lists->orderFrontForumListWindow();
         }},
        {QStringLiteral("AllBoardListDownloadMenuTitle"),
         [this] {
             if (m_lists)
                 m_lists->orderFrontAllBoardDownloadPanel();
         }},
    };
    connectEditorMenus(commands);
    m_exports->addMenuCommands(commands);
    for (QAction* item : m_menus->actions()) {
        const auto command = commands.value(item->objectName());
        if (command) {
            connect(item, &QAction::triggered, this, [this, command] {
                command();
                validateMenus();
            });
        }
    }
    for (QMenu* menu : m_menus->menus())
        connect(menu, &QMenu::aboutToShow, this, &DodOvozaController::validateMenus);
}

bool DodOvozaController::applicationDidFinishLaunching()
{
    if (!QFileInfo::exists(m_platform.curlPath)) {
        m_platform.alerts.runAlert(
            {uiText(u"NoCURLAlertTitle"), uiText(u"NoCURLAlertMessage"), {uiText(u"OK")}});
        m_platform.quitApplication();
        return false;
    }
    m_account.readFromKeychain();
    m_preferences.writeStartDefaults(QStringLiteral(TAVREL_VERSION));

    DataFolderChooser chooser(m_platform.alerts, m_platform.folders);
    const std::optional<QString> path =
        chooser.ensureAtStartup(m_preferences.get(Pref::TVLFolderPath).value_or(QString()));
    if (!path) {
        m_platform.quitApplication();
        return false;
    }
    if (!lockDataFolder(*path)) {
        m_platform.quitApplication();
        return false;
    }
    if (m_preferences.get(Pref::TVLFolderPath) != *path)
        m_preferences.set(Pref::TVLFolderPath, *path);
    m_dataFolder.emplace(*path);
    m_findWindows->setWarehouse(m_dataFolder->warehousePath());
    buildCommunicationRun();
    buildShellWindows();
    buildSettingsWindows();
    buildEditors();
    buildWarehouseWatch();
    makeTableNow();
    DisplayedPosition::restore(m_browser, m_preferences);
    restorePaneSizes();
    // Once the window is up: a message kept from a crash is offered back, and pages that a log
    // cutting run stopped, failed or was killed before cutting are cut now.
    QTimer::singleShot(0, this, [this] {
        if (m_editors)
            m_editors->offerRestore();
        if (m_communication)
            m_communication->logCut().cutUncutPages();
    });
    return true;
}

bool DodOvozaController::lockDataFolder(const QString& path)
{
    if (m_dataFolderLock && m_dataFolderLock->isLocked() &&
        m_dataFolderLock->dataFolderPath() == QDir::cleanPath(path))
        return true;
    auto lock = std::make_unique<DataFolderLock>(path);
    QString problem;
    if (!lock->tryLock(&problem)) {
        if (lock->isHeldElsewhere()) {
            const std::optional<DataFolderLock::Holder> holder = lock->holder();
            const QString who =
                holder ? uiText(u"DataFolderLockHolder")
                             .arg(holder->appName, QString::number(holder->pid), holder->hostName)
                       : uiText(u"DataFolderLockUnknownHolder");
            m_platform.alerts.runAlert({uiText(u"DataFolderInUseAlertTitle"),
                                        uiText(u"DataFolderInUseAlertMessage").arg(path, who),
                                        {uiText(u"OK")}});
            return false;
        }
        // No lock file can be made there (a read-only folder, say): no other program can
        // take the lock either, so the folder opens without it.
        m_platform.log.log(problem);
    }
    m_dataFolderLock = std::move(lock);
    return true;
}

void DodOvozaController::buildCommunicationRun()
{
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
            m_browser.saveNowHyoujiKaigishitu();
            m_browser.noSelectMyKaigishitsuTable();
            validateMenus();
        },
        [this] { makeTableNow(); },
        &m_browser,
        [this]() -> QString {
            // Saving the message would race the patrol that sends what Post holds.
            if (m_editors && m_editors->hasUnsavedChanges())
                return QStringLiteral("a message being written has unsaved changes");
            if (m_shell && m_shell->isDeletionRunning())
                return QStringLiteral("the expiry deletion is running");
            return {};
        },
        m_platform.timedPatrolMinute,
    });
}

void DodOvozaController::buildShellWindows()
{
    if (m_shell)
        return;
    m_shell = std::make_unique<ShellWindows>(ShellWindows::Setup{
        *m_dataFolder,
        m_preferences,
        m_configuration,
        m_platform.alerts,
        m_platform.folders,
        m_platform.trash,
        m_platform.log,
        m_browser,
        *m_window,
        [this] { return isCommunicationBusy(); },
        [this](const QString& path) { return takeDataFolder(path); },
        [this] { makeTableNow(); },
    });
}

bool DodOvozaController::isCommunicationBusy() const
{
    return m_communication && m_communication->isBusy();
}

bool DodOvozaController::takeDataFolder(const QString& path)
{
    if (!m_dataFolder || !DataFolder::isValid(path) || !lockDataFolder(path))
        return false;
    m_browser.saveNowHyoujiKaigishitu();
    m_browser.noSelectMyKaigishitsuTable();
    // In place: the communication runs and the shell hold this very object.
    *m_dataFolder = DataFolder(path);
    m_dataFolder->repairOptionalFolders();
    m_preferences.set(Pref::TVLFolderPath, path);
    // The search index is kept per data folder.
    m_findWindows->setWarehouse(m_dataFolder->warehousePath());
    makeTableNow();
    if (m_communication)
        m_communication->logCut().cutUncutPages();
    return true;
}

void DodOvozaController::buildWarehouseWatch()
{
    if (m_warehouseRefresh)
        return;
    m_warehouseSnapshot.setWarehousePath(m_dataFolder->warehousePath());
    connect(&m_browser, &BoardBrowser::boardSaved, this,
            [this](const QString& path) { m_warehouseSnapshot.noteOwnWrite(path); });
    m_warehouseRefresh = std::make_unique<WarehouseRefresh>(
        WarehouseRefresh::Collaborators{
            m_browser,
            m_platform.log,
            [this] { makeTableNow(); },
            [this] { return isCommunicationBusy() || (m_shell && m_shell->isDeletionRunning()); },
        },
        m_warehouseSnapshot);
    m_warehouseWatcher = new WarehouseWatcher([this] { refreshChangedBoards(); }, this);
    m_warehouseWatcher->watch(m_dataFolder->warehousePath());
}

bool DodOvozaController::refreshChangedBoards()
{
    if (!m_warehouseRefresh || !m_warehouseRefresh->refreshIfChanged())
        return false;
    validateMenus();
    return true;
}

void DodOvozaController::buildSettingsWindows()
{
    if (m_settings || !m_communication)
        return;
    m_settings = std::make_unique<SettingsWindows>(SettingsWindows::Setup{
        *m_dataFolder,
        m_account,
        m_configuration,
        m_preferences,
        m_platform.alerts,
        m_platform.log,
        m_platform.trash,
        m_platform.files,
        m_communication->panel(),
        m_window.get(),
        [this](const QString& bbsID) { return boardNameOf(bbsID); },
    });
    m_lists = std::make_unique<ListWindows>(ListWindows::Setup{
        *m_dataFolder, m_preferences, m_configuration, m_platform.alerts, m_platform.log,
        m_communication->transfers(), m_communication->gate(), *m_settings, m_window.get()});
    // Which menu items are enabled depends on these windows being shown.
    for (QWidget* window :
         {static_cast<QWidget*>(&m_settings->panel()), static_cast<QWidget*>(&m_settings->listWindow()),
          static_cast<QWidget*>(&m_communication->panel())})
        window->installEventFilter(this);
}

bool DodOvozaController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, &DodOvozaController::validateMenus, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

QString DodOvozaController::boardNameOf(const QString& bbsID) const
{
    for (int row = 0; row < m_treeModel.flatRowCount(); ++row) {
        const KaigishitsuItem* board = m_treeModel.boardAtRow(row);
        if (board && board->kaigishitsuID() == bbsID)
            return board->boardName();
    }
    return {};
}

void DodOvozaController::buildEditors()
{
    if (m_editors)
        return;
    m_editors = std::make_unique<EditorWindows>(EditorWindows::Setup{
        *m_dataFolder,
        m_preferences,
        m_platform.alerts,
        m_platform.files,
        m_platform.log,
        m_browser,
        m_window.get(),
        m_window->menuBar(),
        {},
    });
}

void DodOvozaController::connectEditorMenus(QHash<QString, std::function<void()>>& commands)
{
    // Each runs only once the editors exist.
    const auto editor = [this](void (MessageEditor::*action)()) {
        return [this, action] {
            if (m_editors)
                (m_editors->messageEditor().*action)();
        };
    };
    const auto tag = [this](TagKind kind) {
        return [this, kind] {
            if (m_editors)
                m_editors->messageEditor().pasteTag(kind);
        };
    };
    commands.insert(QStringLiteral("FileNewMessageMenuTitle"), editor(&MessageEditor::orderMessageEditor));
    commands.insert(QStringLiteral("FileNewCommentMenuTitle"),
                    editor(&MessageEditor::orderCommentMessageEditor));
    commands.insert(QStringLiteral("FileOpenMenuTitle"), [this] {
        if (m_editors)
            m_editors->openFile();
    });
    commands.insert(QStringLiteral("FileSaveMenuTitle"), [this] {
        if (m_editors)
            m_editors->saveMessageEditorContents();
    });
    commands.insert(QStringLiteral("FileSaveAsDraftMenuTitle"), [this] {
        if (m_editors)
            m_editors->saveAsDraftMessageEditorContents();
    });
    commands.insert(QStringLiteral("FileNewMyDeskMessageMenuTitle"), [this] {
        if (m_editors)
            m_editors->myDeskMessageEditorController().orderMyDeskMessageEditorWindow();
    });
    commands.insert(QStringLiteral("MessageEditorPreviewMenuTitle"),
                    editor(&MessageEditor::orderPreviewWindow));
    commands.insert(QStringLiteral("HensyuuInyoutoshitePasteMenuTitle"),
                    editor(&MessageEditor::pasteWithInyou));
    commands.insert(QStringLiteral("HensyuKetasoroeKetasoroeJikkouMenuTitle"),
                    editor(&MessageEditor::messageEditKetaSoroeJikkou));
    commands.insert(QStringLiteral("MessageTemplateMenuTitle"), [this] {
        if (m_editors)
            m_editors->orderTemplateWindow();
    });
    commands.insert(QStringLiteral("SyomeiSetteiMenuTitle"), [this] {
        if (m_editors)
            m_editors->orderSyomeiSetteiWindow();
    });
    const QPair<const char16_t*, TagKind> tags[] = {
        {u"HensyuuTagPasteAnchorMenuTitle", TagKind::Anchor},
        {u"HensyuuTagPasteBoldMenuTitle", TagKind::Bold},
        {u"HensyuuTagPasteItalicMenuTitle", TagKind::Italic},
        {u"HensyuuTagPasteFontMenuTitle", TagKind::Font},
        {u"HensyuuTagPasteImageMenuTitle", TagKind::Image},
        {u"HensyuuTagPasteSubscriptMenuTitle", TagKind::Subscript},
        {u"HensyuuTagPasteSuperscriptMenuTitle", TagKind::Superscript},
        {u"HensyuuTagPasteUnderlineMenuTitle", TagKind::Underline},
        {u"HensyuuTagPasteStrikeThroughMenuTitle", TagKind::StrikeThrough},
        {u"HensyuuTagPasteTeletypeMenuTitle", TagKind::TeleType},
    };
    for (const auto& [key, kind] : tags)
        commands.insert(QString::fromUtf16(key), tag(kind));
}

CommunicationRun* DodOvozaController::communicationRun()
{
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
        m_window->setMessageListPaneHeight(ViewGeometry::messageListPaneHeight(*height));
    if (const auto width = m_preferences.get(Pref::KaigishitsuTableFrameSizeWidth))
        m_window->setBoardPaneWidth(int(*width));
}

void DodOvozaController::restoreWindowState()
{
    if (const auto geometry = m_preferences.get(Pref::TavrelWindowGeometry))
        m_window->restoreGeometry(QByteArray::fromBase64(geometry->toLatin1()));
    m_menus->action(QStringLiteral("HatsugenColumnsViewMenuTitle"))->setChecked(m_binder->columnsView());
    MessageListView* list = m_window->hatsugenTitleTable();
    MessageTextView* text = m_window->hatsugenNaiyouTextView();
    list->setContextActions(BrowserContextMenus::messageListActions(*m_menus));
    text->setContextActions(BrowserContextMenus::messageTextActions(*m_menus));
    connect(list, &MessageListView::contextMenuAboutToShow, this, &DodOvozaController::validateMenus);
    connect(text, &MessageTextView::contextMenuAboutToShow, this, &DodOvozaController::validateMenus);
}

void DodOvozaController::closeKeyWindow()
{
    QWidget* window = QApplication::activeWindow();
    if (window && window != m_window.get())
        window->close();
}

void DodOvozaController::makeTableNow()
{
    if (!m_dataFolder)
        return;
    const QString warehouse = m_dataFolder->warehousePath();
    m_browser.makeTableNow(warehouse);
    // Another data folder may have been chosen meanwhile.
    if (m_warehouseSnapshot.warehousePath() != warehouse) {
        m_warehouseSnapshot.setWarehousePath(warehouse);
        if (m_warehouseWatcher)
            m_warehouseWatcher->watch(warehouse);
    }
    m_warehouseSnapshot.take();
    // The files may have changed: the search index takes in those that did.
    m_findWindows->boardsChanged();
    m_binder->showTreeTop();
    if (m_settings)
        m_settings->editor().makeComSetteiTable();
    validateMenus();
}

bool DodOvozaController::applicationShouldTerminate()
{
    return !m_editors || m_editors->applicationShouldTerminate();
}

void DodOvozaController::applicationWillTerminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_browser.saveNowHyoujiKaigishitu();
    DisplayedPosition::save(m_browser, m_preferences);
    m_preferences.set(Pref::TavrelWindowGeometry, QString::fromLatin1(m_window->saveGeometry().toBase64()));
    m_binder->saveColumnState();
    m_preferences.set(Pref::HatsugenTitleTableFrameSizeHeight,
                      ViewGeometry::storedMessageListHeight(m_window->messageListPaneHeight()));
    m_preferences.set(Pref::KaigishitsuTableFrameSizeWidth, m_window->boardPaneWidth());
    m_preferences.set(Pref::KihonLogDetailOutputCheck, m_platform.log.isDetailEnabled());
    const UnreadTitleColor unread = m_treeModel.unreadTitleColor();
    m_preferences.set(Pref::MidokuMessageTitleColor, unread.color);
    m_preferences.set(Pref::IsSettingMidokuMessageTitleColor, unread.enabled);
    if (m_editors) {
        const QFont font = m_editors->messageEditorFont();
        m_preferences.set(Pref::MessageEditorContentsFontName, font.family());
        m_preferences.set(Pref::MessageEditorContentsFontSize, font.pointSizeF());
    }
    QString error;
    if (!m_preferences.sync(&error)) {
        m_platform.log.log(QStringLiteral("Could not write the preferences file: ") + error);
        m_platform.alerts.runAlert({uiText(u"CouldNotSavePreferencesAlertTitle"),
                                    uiText(u"CouldNotSavePreferencesAlertMessage") + u'\n' + error,
                                    {uiText(u"OK")}});
    }
}

void DodOvozaController::terminate()
{
    if (!applicationShouldTerminate())
        return;
    applicationWillTerminate();
    m_platform.quitApplication();
}

bool DodOvozaController::applicationOpenFile(const QString& path)
{
    // No patrol while the expiry deletion rewrites the boards.
    if (m_shell && m_shell->isDeletionRunning())
        return false;
    return m_communication && m_communication->run().openSettingsFile(path);
}

MenuContext DodOvozaController::menuContext() const
{
    MenuContext context;
    context.addressBookAvailable = m_exports->isAddressBookAvailable();
    if (m_communication) {
        const LogCutSheet& sheet = m_communication->sheet();
        context.workSheetIsKey = sheet.isVisible() && sheet.isActiveWindow();
        context.communicationPanelVisible = m_communication->panel().isVisible();
    }
    if (m_settings) {
        context.settingsListEditorVisible = m_settings->listWindow().isVisible();
        context.settingsEditorVisible = m_settings->panel().isVisible();
    }
    if (m_shell && m_shell->deletionSheetIsKey())
        context.workSheetIsKey = true;
    context.dataFolderBusy = isCommunicationBusy() || (m_shell && m_shell->isDeletionRunning());
    if (m_editors)
        m_editors->fillMenuContext(context);
    const int row = m_browser.selectedMessageRow();
    if (row >= 0 && row < m_listModel.size())
        context.selectedRecord = &m_listModel.recordAt(row);
    const QWidget* key = QApplication::activeWindow();
    context.secondaryWindowIsKey = key && key != m_window.get();
    context.messageListInColumns = m_binder->columnsView();
    return context;
}

bool DodOvozaController::validateMenuItem(const QAction* item) const
{
    return MenuValidation::validateMenuItem(item->objectName(), menuContext());
}

void DodOvozaController::validateMenus()
{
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
    if (m_aboutPanel) {
        m_aboutPanel->raise();
        m_aboutPanel->activateWindow();
        return;
    }
    const QString version = windowText(u"CFBundleShortVersionString")
                                .replace(QStringLiteral("%1"), QStringLiteral(TAVREL_VERSION));
    auto* panel = new QMessageBox(m_window.get());
    panel->setObjectName(QStringLiteral("aboutThisProgramPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(windowText(u"AboutMenuTitle"));
    panel->setTextFormat(Qt::RichText);
    panel->setText(u"<h3>Tavrel</h3><p>" + version.toHtmlEscaped() + u"</p><p>" +
                   windowText(u"AboutNoticeText").toHtmlEscaped() + u"</p>");
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull())
        panel->setIconPixmap(icon.pixmap(64, 64));
    panel->addButton(QMessageBox::Ok);
    if (m_platform.urls) {
        QPushButton* web = panel->addButton(uiText(u"AboutWebPageButton"), QMessageBox::ActionRole);
        web->setObjectName(QStringLiteral("pushGoMyWWWSiteOnAboutPanel"));
        connect(web, &QPushButton::clicked, this, &DodOvozaController::pushGoMyWWWSiteOnAboutPanel);
    }
    m_aboutPanel = panel;
    panel->open();
}

void DodOvozaController::pushGoMyWWWSiteOnAboutPanel()
{
    if (m_platform.urls && !LinkOpening::open(productWebPage.toString(), *m_platform.urls, m_platform.alerts))
        m_platform.log.log(u"Could not open " + productWebPage.toString());
}

void DodOvozaController::orderFrontKobetsuKaigishitsuSettei()
{
    KaigishitsuItem* board = m_browser.selectedBoard();
    if (!board || !board->header())
        return;
    KobetsuSetteiSheet sheet(m_window.get());
    sheet.setValues(KobetsuKaigishitsuSettei::valuesFor(*board->header()));
    if (sheet.exec() != QDialog::Accepted)
        return;
    KobetsuKaigishitsuSettei::apply(*board->header(), sheet.values(), m_listModel.messageArray());
    m_browser.updateBoardLabel();
}

bool DodOvozaController::showBoardMessage(const QString& boardID, const QString& number)
{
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
    m_binder->readMidoku();
}

} // namespace tavrel
