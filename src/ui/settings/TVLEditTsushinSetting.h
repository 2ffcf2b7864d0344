#pragma once

// TVLEditTsushinSetting (tsushin setting: communication settings): the settings file list.
//
// The settings file list window (`editTsushinSetteiPanel`) and its controller: the names of
// the communication settings files in a table (`tsushinSetteiFileTable`, column
// "tsushinSetteiName", with the boards each file patrols beside it), renamed by editing a name
// in place, and the duplicate and delete buttons. The work is SettingsFileList's; while the window is open
// the communication panel's patrol button is disabled.

#include <QWidget>

#include <functional>

class QPushButton;
class QTableView;

namespace tavrel {

class SettingsFileList;
class SettingsNameModel;

class TVLEditTsushinSetting : public QWidget
{
    Q_OBJECT

public:
    struct Setup
    {
        SettingsFileList& list;
        // Disables (false) or enables the communication panel's patrol button.
        std::function<void(bool)> setJunkaiButtonEnabled;
        // Reloads the settings editor's view of the current file (`makeComSetteiTable`).
        std::function<void()> makeComSetteiTable;
        // The name of a board the board tree knows, by ID; empty when unknown.
        std::function<QString(const QString&)> boardName;
    };

    TVLEditTsushinSetting(const Setup& setup, QWidget* parent = nullptr);

    // Fills the list and shows the window (`orderEditTsushinSettei:`).
    void orderEditTsushinSettei();
    void duplicateTsushinSettei();
    void deleteTsushinSettei();

    QTableView* tsushinSetteiFileTable() const { return m_table; }

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selectedRow() const;
    void selectRow(int row);
    void updateButtons();

    Setup m_setup;
    SettingsNameModel* m_model;
    QTableView* m_table;
    QPushButton* m_duplicateButton;
    QPushButton* m_deleteButton;
    bool m_placed = false;
};

} // namespace tavrel
