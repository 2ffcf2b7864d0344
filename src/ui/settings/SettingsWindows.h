#pragma once

// The communication settings panel and the settings file list window with the logic behind
// them: the settings editor's state (CommunicationSettingsEditor) and the file list
// (SettingsFileList). Every change to the settings files (a file created, renamed, duplicated
// or deleted) reaches the communication panel's pop-up, the settings panel's pull-down and
// the editor's current file at once.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tavrel {

class AlertPanel;
class CommunicationPanelWindow;
class CommunicationSettingsEditor;
class DataFolder;
class FilePanel;
class Preferences;
class ServiceAccount;
class ServiceConfiguration;
class SettingsFileList;
class SystemLog;
class Trash;
class TsuushinSetteiPanel;
class TVLEditTsushinSetting;

class SettingsWindows : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        const DataFolder& dataFolder;
        ServiceAccount& account;
        const ServiceConfiguration& configuration;
        Preferences& preferences;
        AlertPanel& alerts;
        SystemLog& log;
        Trash& trash;
        FilePanel& files;
        // The communication panel, whose pop-up lists the settings files.
        CommunicationPanelWindow& communicationPanel;
        // The window both windows belong to.
        QWidget* mainWindow;
        // The name of a board the board tree knows, by ID; empty when unknown.
        std::function<QString(const QString&)> boardName;
    };

    explicit SettingsWindows(const Setup& setup, QObject* parent = nullptr);
    ~SettingsWindows() override;

    CommunicationSettingsEditor& editor() { return *m_editor; }
    SettingsFileList& list() { return *m_list; }
    TsuushinSetteiPanel& panel() { return *m_panel; }
    TVLEditTsushinSetting& listWindow() { return *m_listWindow; }

    // The menu commands.
    void orderFrontTsuushinSettei();
    void orderEditTsushinSettei();

private:
    // Refills the communication panel's pop-up; its selection stays on the same file, under
    // its new name when `renamedFrom` was renamed to `renamedTo`.
    void refillPanelPopUp(const QString& renamedFrom = QString(), const QString& renamedTo = QString());

    Setup m_setup;
    std::unique_ptr<CommunicationSettingsEditor> m_editor;
    std::unique_ptr<SettingsFileList> m_list;
    // Both windows belong to the main window.
    TsuushinSetteiPanel* m_panel = nullptr;
    TVLEditTsushinSetting* m_listWindow = nullptr;
};

} // namespace tavrel
