// The host converter's window through its buttons: a whole run stopped in the middle and
// started again, and an alert when Tavrel's preferences are missing.

#include "migrate/MigrateFixture.h"
#include "migrate/MyObject.h"
#include "platform/FakeAlertPanel.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrel::test {
namespace {

// Members are built in declaration order. The folder and the alert panel are created first, so the
// controller receives their preferences path and panel.
class MyObjectTest : public ::testing::Test
{
protected:
    MyObjectTest()
        : controller(alerts, folder.preferencesPath())
    {
        controller.myWindow()->show();
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The convert button being enabled again is taken as the sign that a run has ended.
    bool runEnded() const { return controller.convertButton()->isEnabled(); }
    int handled()
    {
        // Files handled so far, summed from both file kinds.
        return controller.converter().accessCounter() + controller.converter().warehouseCounter();
    }

    MigrateFolder folder;
    FakeAlertPanel alerts;
    MyObject controller;
};

// Eight files: two communication settings files (a1, a2), then six board logs. "Convert file: b1"
// therefore marks the third file.
TEST_F(MyObjectTest, AWholeRunStoppedInTheMiddleThenStartedAgain)
{
    QStringList files;
    for (int i = 1; i <= 2; ++i)
        files.append(folder.writeAccessFile(QStringLiteral("a%1").arg(i)));
    for (int i = 1; i <= 6; ++i)
        files.append(folder.writeBoardFile(QStringLiteral("b%1").arg(i)));
    QPushButton* convert = controller.convertButton();
    QPushButton* stop = controller.stopButton();
    EXPECT_TRUE(convert->isEnabled());
    EXPECT_FALSE(stop->isEnabled());

    // While the third file is converted the user presses stop, which the window takes between
    // two files; what it shows then is kept.
    int handledAtStop = -1;
    bool buttonsDuringRun = false;
    QString percentAtStop;
    // The check on handledAtStop >= 0 makes only the first such message schedule a stop.
    QObject::connect(&controller.converter(), &HostConverter::messageTextChanged, [&](const QString& text) {
        if (text != QStringLiteral("Convert file: b1") || handledAtStop >= 0)
            return;
        // A zero-delay single shot lets the signal handler return first. The stop click then comes
        // from the event loop while the run is still going.
        QTimer::singleShot(0, stop, [&] {
            handledAtStop = handled();
            buttonsDuringRun = !convert->isEnabled() && stop->isEnabled();
            percentAtStop = controller.henkanPercentTextField()->text();
            click(stop);
        });
    });
    click(convert);
    EXPECT_FALSE(convert->isEnabled());
    // qWaitFor keeps the event loop running for up to ten seconds, so the run and the queued stop
    // can proceed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return runEnded(); }, 10000));

    ASSERT_EQ(handledAtStop, 3);
    EXPECT_TRUE(buttonsDuringRun);
    // 3 of 8 files is 37.5 %.
    EXPECT_EQ(percentAtStop, QStringLiteral("  37.5 %"));
    // Exactly one more file after the stop.
    EXPECT_EQ(handled(), 4);
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(folder.namesOldHost(files[i]), i >= 4) << files[i].toStdString();
    EXPECT_EQ(controller.henkanPercentTextField()->text(), QStringLiteral("  50.0 %"));
    EXPECT_EQ(controller.convertProgressIndicator()->value(), 500);
    EXPECT_EQ(controller.messageTextField()->text(), QStringLiteral("Convert file: b2"));
    EXPECT_FALSE(stop->isEnabled());

    // Started again, the run goes from the first file to the end.
    click(convert);
    ASSERT_TRUE(QTest::qWaitFor([this] { return runEnded(); }, 10000));
    // The counters start again from zero on a new run, so the total equals the eight files, not
    // eight plus four.
    EXPECT_EQ(handled(), files.size());
    for (const QString& file : files)
        EXPECT_FALSE(folder.namesOldHost(file)) << file.toStdString();
    EXPECT_EQ(controller.henkanPercentTextField()->text(), QStringLiteral(" 100.0 %"));
    EXPECT_EQ(controller.convertProgressIndicator()->value(), MyObject::progressSteps);
    EXPECT_EQ(controller.messageTextField()->text(), QStringLiteral("Convert file: b6"));
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

// With the preferences file removed, one click gives exactly one alert and no run. The convert
// button stays enabled and the stop button stays disabled.
TEST_F(MyObjectTest, WithoutTavrelsPreferencesTheButtonStaysEnabled)
{
    QFile::remove(folder.preferencesPath());
    click(controller.convertButton());
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, QStringLiteral("Error"));
    EXPECT_EQ(alerts.alerts().first().message, u"Fail to find Tavrel preference file.\n\n" +
                                                   folder.preferencesPath() + u": No such file or directory");
    EXPECT_TRUE(controller.convertButton()->isEnabled());
    EXPECT_FALSE(controller.stopButton()->isEnabled());
}

} // namespace
} // namespace tavrel::test
