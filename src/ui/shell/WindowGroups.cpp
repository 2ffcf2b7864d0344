/*
 * Builds the five window groups once each from one shared Setup, and answers questions that span
 * them. build() runs communication first because the settings and list windows take the
 * communication panel, transfers and gate; shell and editors follow. Groups call back through
 * lambdas that capture this, so each check allows for a group not built yet: the busy and deletion
 * checks read false, and the unsaved-message check is skipped while the editors are null.
 * fillMenuContext merges what each built group shows into one MenuContext.
 */
#include "ui/shell/WindowGroups.h"

#include "comm/CommunicationRun.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/MenuValidation.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/compose/EditorWindows.h"
#include "ui/lists/ListWindows.h"
#include "ui/logcut/LogCutSheet.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/settings/TVLEditTsushinSetting.h"
#include "ui/settings/TsuushinSetteiPanel.h"
#include "ui/shell/ShellWindows.h"

#include <QMenuBar>

namespace tavrel {

WindowGroups::WindowGroups(const Setup& setup)
    : m_with(setup)
{}

// Defined here, where each group's type is complete, so the unique_ptr members can destroy them;
// the header only forward-declares them.
WindowGroups::~WindowGroups() = default;

void WindowGroups::build()
{
    buildCommunication();
    buildShell();
    buildSettings();
    buildEditors();
}

void WindowGroups::buildCommunication()
{
    // A second call keeps the existing group; the same guard opens each build method.
    if (m_communication)
        return;
    // The lambda gives CommunicationWindows a reason text: empty when nothing stands in the way,
    // otherwise the first of the two that holds, with the unsaved message checked before the
    // running deletion.
    m_communication = std::make_unique<CommunicationWindows>(CommunicationWindows::Setup{
        m_with.dataFolder,
        m_with.account,
        m_with.configuration,
        m_with.preferences,
        m_with.alerts,
        m_with.log,
        &m_with.mainWindow,
        m_with.cutterProgram,
        m_with.saveAndDeselectBoard,
        m_with.makeTableNow,
        &m_with.browser,
        [this]() -> QString {
            // Saving the message would race the patrol that sends what Post holds.
            if (m_editors && m_editors->hasUnsavedChanges())
                return QStringLiteral("a message being written has unsaved changes");
            if (isDeletionRunning())
                return QStringLiteral("the expiry deletion is running");
            return {};
        },
        m_with.timedPatrolMinute,
    });
}

void WindowGroups::buildShell()
{
    if (m_shell)
        return;
    m_shell = std::make_unique<ShellWindows>(ShellWindows::Setup{
        m_with.dataFolder,
        m_with.preferences,
        m_with.configuration,
        m_with.alerts,
        m_with.folders,
        m_with.trash,
        m_with.log,
        m_with.browser,
        m_with.mainWindow,
        [this] { return isCommunicationBusy(); },
        m_with.takeDataFolder,
        m_with.makeTableNow,
    });
}

void WindowGroups::buildSettings()
{
    // Without the communication group there is nothing to build on, so both settings and lists
    // stay null; a later call made after communication exists builds them.
    if (m_settings || !m_communication)
        return;
    m_settings = std::make_unique<SettingsWindows>(SettingsWindows::Setup{
        m_with.dataFolder,
        m_with.account,
        m_with.configuration,
        m_with.preferences,
        m_with.alerts,
        m_with.log,
        m_with.trash,
        m_with.files,
        m_communication->panel(),
        &m_with.mainWindow,
        m_with.boardName,
    });
    // The lists are built with the settings, under the same guard, because they take *m_settings.
    m_lists = std::make_unique<ListWindows>(ListWindows::Setup{
        m_with.dataFolder, m_with.preferences, m_with.configuration, m_with.alerts, m_with.log,
        m_communication->transfers(), m_communication->gate(), *m_settings, &m_with.mainWindow});
    // Which menu items are enabled depends on these windows being shown.
    for (QWidget* window :
         {static_cast<QWidget*>(&m_settings->panel()), static_cast<QWidget*>(&m_settings->listWindow()),
          static_cast<QWidget*>(&m_communication->panel())})
        window->installEventFilter(m_with.visibilityFilter);
}

void WindowGroups::buildEditors()
{
    if (m_editors)
        return;
    m_editors = std::make_unique<EditorWindows>(EditorWindows::Setup{
        m_with.dataFolder,
        m_with.preferences,
        m_with.alerts,
        m_with.files,
        m_with.log,
        m_with.browser,
        &m_with.mainWindow,
        m_with.mainWindow.menuBar(),
        {},
    });
}

bool WindowGroups::isCommunicationBusy() const
{
    return m_communication && m_communication->isBusy();
}

bool WindowGroups::isDeletionRunning() const
{
    return m_shell && m_shell->isDeletionRunning();
}

bool WindowGroups::isDataFolderBusy() const
{
    // Before any group is built this is false.
    return isCommunicationBusy() || isDeletionRunning();
}

bool WindowGroups::openSettingsFile(const QString& path)
{
    if (isDeletionRunning())
        return false;
    // False while the expiry deletion runs and before the communication group exists; otherwise
    // the run decides.
    return m_communication && m_communication->run().openSettingsFile(path);
}

void WindowGroups::fillMenuContext(MenuContext& context) const
{
    if (m_communication) {
        const LogCutSheet& sheet = m_communication->sheet();
        // The log cut sheet counts as key only when it is both shown and active.
        context.workSheetIsKey = sheet.isVisible() && sheet.isActiveWindow();
        context.communicationPanelVisible = m_communication->panel().isVisible();
    }
    if (m_settings) {
        context.settingsListEditorVisible = m_settings->listWindow().isVisible();
        context.settingsEditorVisible = m_settings->panel().isVisible();
    }
    // This only ever raises workSheetIsKey, so either sheet being key gives true; fields of a
    // group not built keep the caller's values.
    if (m_shell && m_shell->deletionSheetIsKey())
        context.workSheetIsKey = true;
    context.dataFolderBusy = isDataFolderBusy();
    // The editors fill last, after every field above has been set.
    if (m_editors)
        m_editors->fillMenuContext(context);
}

} // namespace tavrel
