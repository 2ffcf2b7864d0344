// The forum top page of the communication settings panel follows the forum list: a list
// downloaded through the page's own Forum List button fills the table at once, while the
// panel stays open, and a cleared list empties it again; the rows the user added or ticked
// stay through both. Against the simulated service with the real curl.

#include "app/settings/CommunicationSettingsEditor.h"
#include "forumsim/ForumSimProcess.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/lists/ForumListDownloadSheet.h"
#include "ui/lists/ListWindows.h"
#include "ui/lists/TVLGetForumList.h"
#include "ui/settings/ForumTopTableModel.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/settings/TsuushinSetteiPanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

void click(QWidget& parent, const QString& buttonName)
{
    QPushButton* button = parent.findChild<QPushButton*>(buttonName);
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    ASSERT_TRUE(button->isEnabled()) << buttonName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(QWidget& parent, const QString& fieldName, const QString& text)
{
    QLineEdit* field = parent.findChild<QLineEdit*>(fieldName);
    ASSERT_NE(field, nullptr) << fieldName.toStdString();
    field->clear();
    QTest::keyClicks(field, text);
}

class ForumTopRefresh : public ControllerFixture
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
        controller.reset();
        qunsetenv("CURL_HOME");
    }

    // The URLs of the table's rows, with a "+" after the ticked ones.
    QStringList rows(const ForumTopTableModel& tops) const
    {
        QStringList shown;
        for (int row = 0; row < tops.rowCount(); ++row) {
            const bool ticked =
                tops.index(row, ForumTopTableModel::CheckColumn).data(Qt::CheckStateRole).toInt() ==
                Qt::Checked;
            shown.append(tops.index(row, ForumTopTableModel::URLColumn).data().toString() +
                         (ticked ? u"+"_s : QString()));
        }
        return shown;
    }

    void tick(ForumTopTableModel& tops, const QString& url)
    {
        for (int row = 0; row < tops.rowCount(); ++row) {
            if (tops.index(row, ForumTopTableModel::URLColumn).data().toString() == url) {
                ASSERT_TRUE(tops.setData(tops.index(row, ForumTopTableModel::CheckColumn), Qt::Checked,
                                         Qt::CheckStateRole));
                return;
            }
        }
        FAIL() << "no row " << url.toStdString();
    }

    QString alertsText() const
    {
        QStringList lines;
        for (const AlertRequest& alert : alerts.alerts())
            lines.append(alert.title + u": " + alert.message);
        return (lines + log.lines()).join(u'\n');
    }

    ForumSimProcess m_sim;
};

TEST_F(ForumTopRefresh, TheTableFollowsTheForumListWhileThePanelIsOpen)
{
    SettingsWindows& settings = *controller->settings();
    TsuushinSetteiPanel& panel = settings.panel();
    settings.orderFrontTsuushinSettei();
    ASSERT_TRUE(settings.editor().newTsuushinSetteiOK(u"tops"_s));
    ForumTopTableModel& tops = *panel.forumTopModel();
    ASSERT_EQ(tops.rowCount(), 0) << "no forum list yet";

    // A forum top added by hand and ticked, not stored yet.
    const QString mine = u"http://forum.example.com/fmine/"_s;
    type(panel, u"tsushinSetteiNewForumTopIDTextField"_s, u"fmine"_s);
    type(panel, u"tsushinSetteiNewForumTopNameTextField"_s, u"mine"_s);
    type(panel, u"tsushinSetteiNewForumTopURLTextField"_s, mine);
    click(panel, u"tsushinSetteiNewForumTopAddButton"_s);
    tick(tops, mine);
    ASSERT_EQ(rows(tops), QStringList{mine + u"+"_s});

    // The forum list through the page's own button.
    click(panel, u"forumListWindowButton"_s);
    TVLGetForumList& window = controller->lists()->forumListWindow();
    ASSERT_TRUE(window.isVisible());
    click(window, u"forumListDownloadButton"_s);
    ForumListDownloadSheet& sheet = *window.forumListSheet();
    click(sheet, u"forumListDLPDownloadButton"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isVisible(), 20000);
    ASSERT_TRUE(alerts.alerts().isEmpty()) << alertsText().toStdString();

    // The forums with a top page are there at once, the hand-made row still ticked.
    QStringList shown = rows(tops);
    ASSERT_EQ(shown.size(), 5) << shown.join(u' ').toStdString();
    EXPECT_TRUE(shown.contains(mine + u"+"_s)) << shown.join(u' ').toStdString();
    EXPECT_EQ(shown.filter(u"+"_s).size(), 1) << shown.join(u' ').toStdString();

    // A ticked forum of the list stays when the list is cleared; the others go.
    const QString ticked =
        tops.index(shown.indexOf(mine + u"+"_s) == 0 ? 1 : 0, ForumTopTableModel::URLColumn)
            .data()
            .toString();
    tick(tops, ticked);
    click(window, u"forumListBoardClearButton"_s);
    shown = rows(tops);
    EXPECT_EQ(shown.size(), 2) << shown.join(u' ').toStdString();
    EXPECT_TRUE(shown.contains(mine + u"+"_s)) << shown.join(u' ').toStdString();
    EXPECT_TRUE(shown.contains(ticked + u"+"_s)) << shown.join(u' ').toStdString();
}

} // namespace
} // namespace tavrel::test
