#pragma once

// TVLGetForumList (get forum list): the forum list window.
//
// Every forum of the service's forum list with a tick (`forumListTable`, sorted by a header
// click), and the buttons that download the forum list (`forumListDownloadButton`, through
// its sheet), download the ticked forums' board lists (`forumListBoardDownButton`, with a
// progress sheet and Stop) and delete every saved list (`forumListBoardClearButton`). The
// work is ForumListDownload's; the window shows it.

#include <QWidget>

class QPushButton;
class QTableView;

namespace tavrel {

class BoardInfoDownloadSheet;
class ForumListDownload;
class ForumListDownloadSheet;
class ForumListTableModel;

class TVLGetForumList : public QWidget
{
    Q_OBJECT

public:
    TVLGetForumList(ForumListDownload& download, QWidget* parent = nullptr);
    ~TVLGetForumList() override;

    // Rebuilds the list from the saved page and brings the window to the front
    // (`orderFrontForumListWindow:`).
    void orderFrontForumListWindow();
    // The buttons' actions.
    void forumListDownload();
    void selectedBoardInfoDownload();
    void allClearBoardinfo();

    QTableView* table() const { return m_table; }
    ForumListTableModel* model() const { return m_model; }
    ForumListDownloadSheet* forumListSheet() const { return m_forumListSheet; }
    BoardInfoDownloadSheet* boardInfoSheet() const { return m_boardInfoSheet; }

private:
    ForumListDownload& m_download;
    ForumListTableModel* m_model;
    QTableView* m_table;
    QPushButton* m_downloadButton;
    QPushButton* m_boardDownButton;
    QPushButton* m_clearButton;
    ForumListDownloadSheet* m_forumListSheet;
    BoardInfoDownloadSheet* m_boardInfoSheet;
};

} // namespace tavrel
