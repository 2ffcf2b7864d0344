// Escape closes the preferences panel and the communication panel, as it closes a dialog on
// the desktop; while a run is going on the communication panel stays and nothing is stopped.

#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/shell/KihonSetteiPanel.h"
#include "ui/shell/ShellWindows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

class EscapeKey : public ControllerFixture
{
protected:
    void SetUp() override
    {
        makeDataFolder();
        ASSERT_TRUE(start());
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }

    // Escape pressed where the focus is inside `window`: on `focus`, or the window itself.
    static void pressEscape(QWidget& window, QWidget* focus)
    {
        QWidget* target = focus ? focus : &window;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
    }
};

TEST_F(EscapeKey, ClosesThePreferencesPanelFromAnyOfItsFields)
{
    ShellWindows* shell = controller->shell();
    ASSERT_NE(shell, nullptr);
    KihonSetteiPanel& panel = shell->kihonSetteiPanel();
    // A text field, a number field and the panel itself: Escape is not theirs to keep.
    for (const QString& name : {u"kihonHandleNameText"_s, u"kihonHatsugenIntervalTimeText"_s, QString()}) {
        SCOPED_TRACE(name.toStdString());
        shell->orderFrontKihonSettei();
        ASSERT_TRUE(panel.isVisible());
        QWidget* focus = name.isEmpty() ? nullptr : panel.findChild<QWidget*>(name);
        ASSERT_TRUE(name.isEmpty() || focus);
        pressEscape(panel, focus);
        EXPECT_FALSE(panel.isVisible());
    }

    // A folder path half typed is dropped, not taken as the focus leaves the field.
    shell->orderFrontKihonSettei();
    const std::optional<QString> folder = preferences->get(Pref::TVLFolderPath);
    QSignalSpy typed(&panel, &KihonSetteiPanel::dataFolderPathTyped);
    auto* path = panel.findChild<QLineEdit*>(u"kihonDodOvozaFolderPlaceText"_s);
    ASSERT_NE(path, nullptr);
    path->setFocus();
    QTest::keyClicks(path, u"/elsewhere"_s);
    pressEscape(panel, path);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(typed.count(), 0);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_EQ(preferences->get(Pref::TVLFolderPath), folder);
    shell->orderFrontKihonSettei();
    EXPECT_EQ(path->text(), folder.value_or(QString()));
}

TEST_F(EscapeKey, ClosesTheCommunicationPanelOnlyWhenNoRunIsGoingOn)
{
    CommunicationWindows* communication = controller->communication();
    ASSERT_NE(communication, nullptr);
    CommunicationPanelWindow& panel = communication->panel();
    QSignalSpy stops(&panel, &CommunicationPanelWindow::stopClicked);

    controller->orderFrontTsuushinPanel();
    ASSERT_TRUE(panel.isVisible());
    pressEscape(panel, panel.findChild<QPushButton*>(u"tsuushinJunkaiButton"_s));
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(stops.count(), 0);

    // A run holds the commands: Escape leaves the panel and the run alone.
    panel.showPanel();
    panel.setCommandsEnabled(false);
    pressEscape(panel, panel.findChild<QPushButton*>(u"tsuushinStopAccessButton"_s));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(stops.count(), 0);

    // Once the run has ended, Escape closes it again.
    panel.setCommandsEnabled(true);
    pressEscape(panel, nullptr);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(stops.count(), 0);
}

} // namespace
