#pragma once

// TsuushinSetteiPanel (tsuushin settei: communication settings): the settings file editor.
//
// The communication settings panel (`tsuushinSetteiPanel`): a tool window that edits one
// communication settings file, the editor's current file. At the top the file pull-down
// (`webKaigiSetteiPullDown`, no file first, then the settings files) and the new-file button
// with its name sheet; below, three pages: the patrol table with the entry fields, the forum
// top table, and the file's options with the account. Every change goes to the editor, which
// saves at once; the panel redraws from the editor's signals.
//
// Board list selections build on it: boardListButtonRow() and forumTopButtonRow() take
// their buttons, and addFileDependentWidget() enables a widget only while a file is current.

#include <QWidget>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QTabWidget;

namespace tavrel {

class CommunicationSettingsEditor;
class FilePanel;
class ForumTopTableModel;
class PatrolEntryBox;
class PatrolTableModel;
class ServiceConfiguration;
class SettingsNameSheet;
class SettingsOptionsPage;

class TsuushinSetteiPanel : public QWidget
{
    Q_OBJECT

public:
    struct Setup
    {
        CommunicationSettingsEditor& editor;
        const ServiceConfiguration& configuration;
        FilePanel& files;
        // The name of a board the board tree knows, by ID; empty when unknown.
        std::function<QString(const QString&)> boardName;
    };

    TsuushinSetteiPanel(const Setup& setup, QWidget* parent = nullptr);
    ~TsuushinSetteiPanel() override;

    // Refills the file pull-down, the fields and the tables and shows the panel
    // (`orderFrontTsuushinSettei:`).
    void orderFrontTsuushinSettei();
    // Proposes a free name and opens the name sheet (`orderFrontNewTsuushinSetteiFile:`).
    void orderFrontNewTsuushinSetteiFile();
    // Refills the file pull-down from the folder, the current file selected.
    void refillSettingsPullDown();
    // Chooses a settings file as the pull-down does (`selectTsuushinKaigiSettei:`).
    void chooseSettingsFile(const QString& name);
    // Shows a patrol list entry in the fields as a click on its row does; a row outside the
    // list clears them (`clickTsushinSetteiTable:`).
    void clickTsushinSetteiTable(int row);

    QHBoxLayout* boardListButtonRow() const { return m_boardListButtonRow; }
    QHBoxLayout* forumTopButtonRow() const { return m_forumTopButtonRow; }
    void addFileDependentWidget(QWidget* widget);

    QTableView* patrolTable() const { return m_patrolTable; }
    QTableView* forumTopTable() const { return m_forumTopTable; }
    ForumTopTableModel* forumTopModel() const { return m_forumTopModel; }
    PatrolEntryBox* entryBox() const { return m_entryBox; }
    SettingsNameSheet* nameSheet() const { return m_nameSheet; }
    QTabWidget* pages() const { return m_pages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makePatrolPage();
    QWidget* makeForumTopPage();
    void selectTsuushinKaigiSettei(int item);
    void newTsuushinSetteiOK(const QString& name);
    void tsuushinKaigiTsuika();
    void tsuushinKaigiHenkou();
    void tsuushinKaigiSakujo();
    void sortPatrolList();
    // After an edit: no row selected, board ID and protection password emptied, change and
    // delete disabled.
    void afterEntryEdit();
    int selectedPatrolRow() const;
    void updateFileDependentWidgets();
    void reloadPatrolTable();

    CommunicationSettingsEditor& m_editor;
    QComboBox* m_settingsPullDown;
    QPushButton* m_newFileButton;
    QTabWidget* m_pages;
    QTableView* m_patrolTable = nullptr;
    PatrolTableModel* m_patrolModel;
    PatrolEntryBox* m_entryBox;
    QTableView* m_forumTopTable = nullptr;
    ForumTopTableModel* m_forumTopModel;
    SettingsOptionsPage* m_optionsPage;
    SettingsNameSheet* m_nameSheet;
    QHBoxLayout* m_boardListButtonRow = nullptr;
    QHBoxLayout* m_forumTopButtonRow = nullptr;
    QList<QWidget*> m_fileDependentWidgets;
    bool m_placed = false;
};

} // namespace tavrel
