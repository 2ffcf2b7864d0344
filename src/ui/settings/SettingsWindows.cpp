/*
 * Creates and owns the settings editor and the settings file list, then builds the settings panel
 * and the file list window on the main window, passing them references to those two. The editor
 * and list are made in the initializer list so that both windows built in the body can hold
 * references to them; the windows are parented to the main window and are not deleted here. The
 * list's rename, add and remove signals, and the editor's file-created signal, are all routed into
 * refilling the communication panel's pop-up and, for list changes, the settings panel's
 * pull-down.
 */
#include "ui/settings/SettingsWindows.h"

#include "app/settings/CommunicationSettingsEditor.h"
#include "app/settings/SettingsFileList.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/settings/TVLEditTsushinSetting.h"
#include "ui/settings/TsuushinSetteiPanel.h"

namespace tavrel {

SettingsWindows::SettingsWindows(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
    , m_editor(std::make_unique<CommunicationSettingsEditor>(CommunicationSettingsEditor::Collaborators{
          setup.dataFolder, setup.preferences, setup.account, setup.alerts, setup.log}))
    , m_list(std::make_unique<SettingsFileList>(setup.dataFolder, setup.alerts, setup.trash))
{
    m_panel = new TsuushinSetteiPanel({*m_editor, setup.configuration, setup.files, setup.boardName},
                                      setup.mainWindow);
    CommunicationPanelWindow* communicationPanel = &setup.communicationPanel;
    // The patrol-button callback captures a raw pointer to the communication panel, so that panel
    // must outlive the list window; the table callback reaches the editor through this.
    m_listWindow = new TVLEditTsushinSetting(
        {*m_list, [communicationPanel](bool enabled) { communicationPanel->setJunkaiButtonEnabled(enabled); },
         [this] { m_editor->makeComSetteiTable(); }, setup.boardName},
        setup.mainWindow);

    CommunicationSettingsEditor* editor = m_editor.get();
    connect(editor, &CommunicationSettingsEditor::settingsFileCreated, this, [this] { refillPanelPopUp(); });
    // The editor hears of the rename before the pop-up and pull-down are refilled from its names,
    // so the refills see the new name.
    connect(m_list.get(), &SettingsFileList::settingsRenamed, this,
            [this, editor](const QString& oldName, const QString& newName) {
                editor->settingsFileRenamed(oldName, newName);
                refillPanelPopUp(oldName, newName);
                m_panel->refillSettingsPullDown();
            });
    connect(m_list.get(), &SettingsFileList::settingsAdded, this, [this] {
        refillPanelPopUp();
        m_panel->refillSettingsPullDown();
    });
    // As with a rename, the editor is told of the removal before either list is refilled from its
    // names.
    connect(m_list.get(), &SettingsFileList::settingsRemoved, this, [this, editor](const QString& name) {
        editor->settingsFileRemoved(name);
        refillPanelPopUp();
        m_panel->refillSettingsPullDown();
    });
}

SettingsWindows::~SettingsWindows() = default;

void SettingsWindows::orderFrontTsuushinSettei()
{
    m_panel->orderFrontTsuushinSettei();
}

void SettingsWindows::orderEditTsushinSettei()
{
    m_listWindow->orderEditTsushinSettei();
}

void SettingsWindows::refillPanelPopUp(const QString& renamedFrom, const QString& renamedTo)
{
    CommunicationPanelWindow& panel = m_setup.communicationPanel;
    // The selection is read before setSettingsNames replaces the items; for example, with "A"
    // selected and A renamed to B, "B" is reselected after the refill. An empty selection is left
    // as it is.
    QString selected = panel.selectedSettingsName();
    if (!renamedFrom.isEmpty() && selected == renamedFrom)
        selected = renamedTo;
    panel.setSettingsNames(m_editor->settingsNames());
    if (!selected.isEmpty())
        panel.selectSettingsName(selected);
}

} // namespace tavrel
