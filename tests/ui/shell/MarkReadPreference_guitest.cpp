// The preferences panel's "mark a message read after showing it" row: off by default, the
// seconds usable only while it is on, and both stored the moment they change.

#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/shell/KihonSetteiPanel.h"
#include "ui/shell/ShellWindows.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

using MarkReadPreference = ControllerFixture;

TEST_F(MarkReadPreference, TheSwitchAndTheSecondsAreStoredAtOnce)
{
    makeDataFolder();
    ASSERT_TRUE(start());
    ShellWindows& shell = *controller->shell();
    shell.orderFrontKihonSettei();
    KihonSetteiPanel& panel = shell.kihonSetteiPanel();
    auto* check = panel.findChild<QCheckBox*>(u"kihonMarkReadAfterShownCheck"_s);
    auto* seconds = panel.findChild<QSpinBox*>(u"kihonMarkReadAfterShownSeconds"_s);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(seconds, nullptr);

    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(seconds->isEnabled());
    EXPECT_EQ(seconds->value(), preferences->get(Pref::MarkReadAfterShownSeconds));

    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(preferences->get(Pref::IsMarkReadAfterShown));
    EXPECT_TRUE(seconds->isEnabled());
    seconds->setValue(9);
    EXPECT_EQ(preferences->get(Pref::MarkReadAfterShownSeconds), 9);

    // Shown again as stored.
    panel.close();
    preferences->set(Pref::MarkReadAfterShownSeconds, 4);
    shell.orderFrontKihonSettei();
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(seconds->value(), 4);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(preferences->get(Pref::IsMarkReadAfterShown));
    EXPECT_FALSE(seconds->isEnabled());
}

} // namespace
