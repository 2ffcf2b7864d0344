// The forum and board lists in the windows, against the simulated service with the real curl:
// the forum list window downloads the forum list and the ticked forums' board lists through
// its sheets, the settings panel's selection sheet adds a ticked board to the patrol list,
// and the forum top table stores its ticked rows.

#include "app/settings/CommunicationSettingsEditor.h"
#include "forumsim/ForumSimProcess.h"
#include "store/CommunicationSettingsFolder.h"
#include "support/QtPrinters.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/lists/BoardInfoDownloadSheet.h"
#include "ui/lists/BoardSelectSheet.h"
#include "ui/lists/BoardSelectTableModel.h"
#include "ui/lists/ForumListDownloadSheet.h"
#include "ui/lists/ForumListTableModel.h"
#include "ui/lists/ListWindows.h"
#include "ui/lists/TVLGetForumList.h"
#include "ui/settings/ForumTopTableModel.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/settings/TsuushinSetteiPanel.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

// Looks the button up by object name among the parent's descendants. The test fails if the button
// is missing or disabled, so a disabled button is never clicked silently.
void click(QWidget& parent, const QString& buttonName)
{
    QPushButton* button = parent.findChild<QPushButton*>(buttonName);
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    ASSERT_TRUE(button->isEnabled()) << buttonName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// The simulation is started first. CURL_HOME points curl at the simulation's curl home, and
// curlPath and the data folder are set, all before start().
class BoardListWindows : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.start()) << m_sim.errorText().toStdString();
        qputenv("CURL_HOME", m_sim.curlHome().toLocal8Bit());
        curlPath = u"/usr/bin/curl"_s;
        makeDataFolder();
        ASSERT_TRUE(start());
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }
    void TearDown() override
    {
        // The controller is destroyed while CURL_HOME is still set; the variable is removed
        // afterwards.
        controller.reset();
        qunsetenv("CURL_HOME");
    }
    // Alert titles and messages, then the log lines, one per line, used as the failure text of the
    // checks.
    QString alertsText() const
    {
        QStringList lines;
        for (const AlertRequest& alert : alerts.alerts())
            lines.append(alert.title + u": " + alert.message);
        return (lines + log.lines()).join(u'\n');
    }

    ForumSimProcess m_sim;
};

TEST_F(BoardListWindows, DownloadListsChooseBoardsAndStoreForumTops)
{
    ListWindows* lists = controller->lists();
    ASSERT_NE(lists, nullptr);
    TVLGetForumList& window = lists->forumListWindow();
    controller->menus().action(u"ForumListMenuTitle"_s)->trigger();
    ASSERT_TRUE(window.isVisible());
    // The forum list window opens empty until a download is done.
    EXPECT_EQ(window.model()->rowCount(), 0);

    // The forum list through its sheet.
    click(window, u"forumListDownloadButton"_s);
    ForumListDownloadSheet& listSheet = *window.forumListSheet();
    ASSERT_TRUE(listSheet.isVisible());
    EXPECT_EQ(listSheet.findChild<QLineEdit*>(u"forumListDLPURLText"_s)->text(),
              u"http://forum.example.com/fwebkk/cm_freeboard/forum_list.html"_s);
    click(listSheet, u"forumListDLPDownloadButton"_s);
    // The sheet closes itself when the download ends, and the wait allows up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!listSheet.isVisible(), 20000);
    ASSERT_EQ(window.model()->rowCount(), 5) << alertsText().toStdString();
    EXPECT_EQ(listSheet.progress()->value(), 100);

    // Sorted by go command: fkaiin, fneko, fpc, fryori, ftetsu. Tick fneko and ftetsu.
    window.table()->horizontalHeader()->sectionClicked(ForumListTableModel::GoCommandColumn);
    EXPECT_EQ(window.model()->index(0, ForumListTableModel::GoCommandColumn).data().toString(), u"fkaiin"_s);
    for (const int row : {1, 4})
        ASSERT_TRUE(window.model()->setData(window.model()->index(row, ForumListTableModel::CheckColumn),
                                            Qt::Checked, Qt::CheckStateRole));
    click(window, u"forumListBoardDownButton"_s);
    BoardInfoDownloadSheet& boardSheet = *window.boardInfoSheet();
    QTRY_VERIFY_WITH_TIMEOUT(!boardSheet.isVisible(), 30000);
    EXPECT_EQ(boardSheet.progress()->value(), boardSheet.progress()->maximum());
    EXPECT_TRUE(alerts.alerts().isEmpty()) << alertsText().toStdString();
    // Hidden files are listed too, so the check also shows that no extra hidden file was written
    // beside the two board lists.
    EXPECT_EQ(QDir(controller->dataFolder()->freeboardListPath()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"fneko"_s, u"ftetsu"_s}));

    // A settings file; the all-board list is not there, the forum board lists are.
    SettingsWindows& settings = *controller->settings();
    TsuushinSetteiPanel& panel = settings.panel();
    settings.orderFrontTsuushinSettei();
    ASSERT_TRUE(settings.editor().newTsuushinSetteiOK(u"lists"_s));
    // Only forum board lists were downloaded, so this button raises the AllNotExist alert and the
    // sheet stays hidden.
    click(panel, u"tsushinSetteiSelectFromAllBoardButton"_s);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts()[0].title, uiText(u"CM_FREEBOARD_AllNotExistTitle"));
    EXPECT_FALSE(lists->selectSheet().isVisible());

    click(panel, u"tsushinSetteiSelectFromCm_FreeboardButton"_s);
    BoardSelectSheet& selectSheet = lists->selectSheet();
    ASSERT_TRUE(selectSheet.isVisible());
    BoardSelectTableModel& candidates = *selectSheet.model();
    // The two downloaded lists give seven candidate boards, and row 4 is tetsu01 of ftetsu.
    ASSERT_EQ(candidates.rowCount(), 7);
    EXPECT_TRUE(candidates.index(4, BoardSelectTableModel::NameColumn)
                    .data()
                    .toString()
                    .startsWith(u"ftetsu 鉄道フォーラム : tetsu01 ("));
    ASSERT_TRUE(candidates.setData(candidates.index(4, BoardSelectTableModel::CheckColumn), Qt::Checked,
                                   Qt::CheckStateRole));
    // OK adds the ticked board to the patrol table and writes it to the settings file as one
    // patrol entry carrying its receive URL.
    click(selectSheet, u"myBoardSelectOKButton"_s);
    EXPECT_FALSE(selectSheet.isVisible());
    ASSERT_EQ(panel.patrolTable()->model()->rowCount(), 1);
    EXPECT_EQ(panel.patrolTable()->model()->index(0, 0).data().toString(), u"tetsu01"_s);
    const CommunicationSettingsFolder folder(controller->dataFolder()->accessPath());
    ASSERT_EQ(folder.readForEditing(u"lists"_s).junkaiArray.size(), 1);
    EXPECT_EQ(folder.readForEditing(u"lists"_s).junkaiArray[0].jushinURL,
              u"http://nbbs-b.example.com/nbbin/nb_wrent/"_s);

    // Opened again: the patrolled board is ticked and selected.
    click(panel, u"tsushinSetteiSelectFromCm_FreeboardButton"_s);
    // On reopening, the board already patrolled comes back ticked and selected, and Cancel closes
    // the sheet with nothing changed.
    EXPECT_EQ(candidates.index(4, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(selectSheet.table()->selectionModel()->isRowSelected(4));
    click(selectSheet, u"myBoardSelectCancelButton"_s);
    EXPECT_FALSE(selectSheet.isVisible());

    // The forum top table: the forums of the list with a top page.
    settings.editor().rebuildForumTopTable();
    ForumTopTableModel& tops = *panel.forumTopModel();
    // Of the five forums, four have a top page. Ticking row 1 and pressing the setting button
    // stores exactly that forum's URL.
    ASSERT_EQ(tops.rowCount(), 4) << alertsText().toStdString();
    ASSERT_TRUE(
        tops.setData(tops.index(1, ForumTopTableModel::CheckColumn), Qt::Checked, Qt::CheckStateRole));
    click(panel, u"tsushinSetteiForumTopSettingButton"_s);
    const QList<ForumTopEntry> stored = folder.readForEditing(u"lists"_s).forumTopDownloadArray;
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].forumTopURL, tops.index(1, ForumTopTableModel::URLColumn).data().toString());
}

} // namespace
} // namespace tavrel::test
