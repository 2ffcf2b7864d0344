// The communication settings panel end to end: a file made in the panel (two boards, one by a
// preset button, a proxy and a before-procedure) drives a patrol from the communication panel
// against the simulated service with the real curl, which downloads exactly those boards,
// through that proxy, after that procedure; the password lands in no file and no log line.

#include "app/logcut/LogCutRun.h"
#include "app/settings/CommunicationSettingsEditor.h"
#include "comm/CommunicationRun.h"
#include "forumsim/ForumSimProcess.h"
#include "store/CommunicationSettingsFolder.h"
#include "ui/ControllerFixture.h"
#include "ui/ForwardProxy.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/communication/IDPasswordSheet.h"
#include "ui/settings/SettingsNameSheet.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/settings/TsuushinSetteiPanel.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

template<typename T>
T* child(QWidget& parent, const QString& name)
{
    T* widget = parent.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

void click(QWidget& parent, const QString& buttonName)
{
    QPushButton* button = child<QPushButton>(parent, buttonName);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << buttonName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(QWidget& parent, const QString& fieldName, const QString& text)
{
    QLineEdit* field = child<QLineEdit>(parent, fieldName);
    ASSERT_NE(field, nullptr);
    field->clear();
    // Key events carry only ASCII; other text goes in as an input method would put it.
    if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

class SettingsPanelPatrol : public ControllerFixture
{
protected:
    void SetUp() override
    {
        // The curl config keeps proxies in effect, so the file's proxy is really used.
        ASSERT_TRUE(m_sim.start({u"--keep-proxies"_s})) << m_sim.errorText().toStdString();
        qputenv("CURL_HOME", m_sim.curlHome().toLocal8Bit());
        curlPath = u"/usr/bin/curl"_s;
        m_proxy = std::make_unique<ForwardProxy>(quint16(m_sim.httpPort()));
        ASSERT_NE(m_proxy->port(), 0);
        makeDataFolder();
        ASSERT_TRUE(start());
        controller->window().resize(1000, 700);
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }
    void TearDown() override
    {
        controller.reset();
        qunsetenv("CURL_HOME");
    }

    QString accessPath() const { return controller->dataFolder()->accessPath(); }
    // The alerts and log lines, for a failure's message.
    QString whatWentWrong() const
    {
        QStringList lines;
        for (const AlertRequest& alert : alerts.alerts())
            lines.append(alert.title + u": " + alert.message);
        return (lines + log.lines() + m_proxy->requests()).join(u'\n');
    }

    ForumSimProcess m_sim;
    std::unique_ptr<ForwardProxy> m_proxy;
};

TEST_F(SettingsPanelPatrol, AFileMadeInThePanelPatrolsExactlyItsBoardsThroughItsProxy)
{
    SettingsWindows* settings = controller->settings();
    ASSERT_NE(settings, nullptr);
    TsuushinSetteiPanel& panel = settings->panel();
    CommunicationPanelWindow& tsuushinPanel = controller->communication()->panel();

    // The panel from its menu item; a new file from the name sheet.
    QAction* item = controller->menus().action(u"KankyouTsuushinSetteiMenuTitle"_s);
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(panel.isVisible());
    click(panel, u"orderFrontNewTsuushinSetteiFile"_s);
    ASSERT_TRUE(panel.nameSheet()->isVisible());
    EXPECT_EQ(panel.nameSheet()->name(), u"untitled"_s);
    type(*panel.nameSheet(), u"shinkiTsuushinSetteiNameText"_s, u"毎日の巡回"_s);
    click(*panel.nameSheet(), u"newTsuushinSetteiOK"_s);
    EXPECT_FALSE(panel.nameSheet()->isVisible());
    EXPECT_EQ(settings->editor().currentName(), u"毎日の巡回"_s);
    EXPECT_EQ(child<QComboBox>(panel, u"webKaigiSetteiPullDown"_s)->currentText(), u"毎日の巡回"_s);
    // The communication panel's pop-up knows the new file at once.
    QComboBox* popUp = child<QComboBox>(tsuushinPanel, u"tsuushinJunkaiSetteiPopUp"_s);
    EXPECT_GE(popUp->findText(u"毎日の巡回"_s), 0);

    // One board by a preset button, one with the board server typed.
    type(panel, u"newWebKaigiText"_s, u"neko01"_s);
    click(panel, u"setNiftyOpenKeijibanUrl"_s);
    EXPECT_EQ(child<QLineEdit>(panel, u"tsuushinSetteiJushinURLText"_s)->text(),
              u"http://nbbs-a.example.com/nbbin/nb_wrent/"_s);
    click(panel, u"tsuushinSetteiTsuikaButton"_s);
    type(panel, u"newWebKaigiText"_s, u"tetsu01"_s);
    type(panel, u"tsuushinSetteiJushinURLText"_s, u"http://nbbs-b.example.com/nbbin/nb_wrent/"_s);
    click(panel, u"tsuushinSetteiTsuikaButton"_s);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    ASSERT_EQ(panel.patrolTable()->model()->rowCount(), 2);
    EXPECT_EQ(panel.patrolTable()->model()->index(1, 0).data().toString(), u"tetsu01"_s);
    EXPECT_TRUE(child<QLineEdit>(panel, u"newWebKaigiText"_s)->text().isEmpty());

    // The file's own proxy, and a before-procedure chosen in the open panel.
    panel.pages()->setCurrentIndex(2);
    child<QComboBox>(panel, u"tsushinSetteiWhatProxyPopup"_s)->setCurrentIndex(0);
    QTest::mouseClick(child<QCheckBox>(panel, u"tsushinSetteiIsUseProxyCheck"_s), Qt::LeftButton);
    type(panel, u"tsushinSetteiHttpProxyTextField"_s, u"127.0.0.1"_s);
    type(panel, u"tsushinSetteiHttpProxyPortTextField"_s, QString::number(m_proxy->port()));
    click(panel, u"setHttpAndHttpsProxy"_s);
    const QString marker = dir.filePath(u"before-ran"_s);
    const QString procedure =
        dir.writeFile(u"bin/before.sh"_s, "#!/bin/sh\necho ran > '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(procedure, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    files.queueOpenChoice(procedure);
    click(panel, u"setBeforeProcedureText"_s);
    EXPECT_EQ(child<QLineEdit>(panel, u"tsuushinSetteiBeforeProcedureText"_s)->text(), procedure);
    ASSERT_EQ(files.openRequests().size(), 1);
    EXPECT_TRUE(files.openRequests().first().programsOnly);
    click(panel, u"setBeforeAfterProcedure"_s);
    // The service ID for this run only, from the panel's ID fields.
    type(panel, u"niftyIDText"_s, u"TAV00001"_s);
    type(panel, u"niftyPasswordText"_s, u"neko-pass1"_s);
    click(panel, u"setNiftyIDAndPasswordForTemp"_s);
    EXPECT_TRUE(alerts.alerts().isEmpty()) << alerts.alerts().first().message.toStdString();
    panel.close();

    const CommunicationSettings saved =
        CommunicationSettingsFolder(accessPath()).readForEditing(u"毎日の巡回"_s);
    EXPECT_EQ(saved.beforeProcedure, procedure);
    EXPECT_TRUE(saved.isUseProxy);
    EXPECT_EQ(saved.proxies.httpProxyPort, QString::number(m_proxy->port()));
    EXPECT_TRUE(keychain.items().isEmpty());

    // The patrol with that file.
    CommunicationWindows* windows = controller->communication();
    QSignalSpy runEnded(&windows->run(), &CommunicationRun::runEnded);
    QSignalSpy cutEnded(&windows->logCut(), &LogCutRun::logCutEnded);
    controller->validateMenus();
    controller->menus().action(u"SousaAccsessDodOvozaMenuTitle"_s)->trigger();
    ASSERT_TRUE(tsuushinPanel.isVisible());
    EXPECT_FALSE(tsuushinPanel.idPasswordSheet()->isVisible()) << "the panel's ID fields gave the ID";
    ASSERT_TRUE(tsuushinPanel.selectSettingsName(u"毎日の巡回"_s));
    click(tsuushinPanel, u"tsuushinJunkaiButton"_s);
    QTRY_COMPARE_WITH_TIMEOUT(runEnded.count(), 1, 180000);
    ASSERT_TRUE(runEnded.first().at(0).toBool()) << whatWentWrong().toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(cutEnded.count(), 1, 60000);
    EXPECT_TRUE(alerts.alerts().isEmpty()) << whatWentWrong().toStdString();

    // Exactly the two boards, fetched through the proxy, after the procedure ran.
    const QStringList boards =
        QDir(controller->dataFolder()->warehousePath()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(boards, (QStringList{u"neko01"_s, u"tetsu01"_s}));
    QStringList pagesViaProxy;
    for (const QString& url : m_proxy->requests()) {
        if (url.contains(u"/wr_page="))
            pagesViaProxy.append(url.section(u'/', 5, 5));
    }
    pagesViaProxy.removeDuplicates();
    EXPECT_EQ(pagesViaProxy, (QStringList{u"neko01"_s, u"tetsu01"_s}));
    EXPECT_EQ(readFile(marker), "ran\n");

    // The password is in no settings file and no log line.
    const QByteArray file = readFile(CommunicationSettingsFolder(accessPath()).filePath(u"毎日の巡回"_s));
    EXPECT_FALSE(file.contains("neko-pass1"));
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(u"neko-pass1")) << line.toStdString();
}

} // namespace
} // namespace tavrel::test
