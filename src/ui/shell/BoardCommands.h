#pragma once

// The main window's commands on boards of the board tree: showing a board and one of its
// messages by ID, naming a board by ID, and the selected board's own settings sheet.

#include <QString>

class QWidget;

namespace tavrel {

class BoardBrowser;
class BoardTreeModel;
class MessageListModel;

class BoardCommands
{
public:
    struct Setup
    {
        BoardTreeModel& tree;
        MessageListModel& list;
        BoardBrowser& browser;
        // The parent of the settings sheet.
        QWidget* mainWindow;
    };

    explicit BoardCommands(const Setup& setup);

    // The name the board tree shows for a board ID; empty when it has no such board.
    QString boardNameOf(const QString& bbsID) const;
    // Shows the board whose ID is `boardID` and in it the message numbered `number` (none
    // when empty); false when there is no such board.
    bool showBoardMessage(const QString& boardID, const QString& number);
    // The selected board's own settings, in a sheet; applied when accepted.
    void orderFrontKobetsuKaigishitsuSettei();

private:
    Setup m_with;
};

} // namespace tavrel
