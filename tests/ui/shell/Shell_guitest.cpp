// The application shell's windows through the main controller: the preferences panel and the
// line width panel, the expiry deletion sheet and its run, emptying the outbox, the board
// maintenance commands and the about panel's web page button.

#include "app/find/SearchIndex.h"
#include "app/maintenance/SakujoSyoriRun.h"
#include "store/DateText.h"
#include "support/QtPrinters.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/compose/KetaSoroeSetteiPanel.h"
#include "ui/find/FindWindows.h"
#include "ui/maintenance/SakujoSyoriSheet.h"
#include "ui/shell/KihonSetteiPanel.h"
#include "ui/shell/ShellWindows.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;

namespace {

// Adds helpers to the controller fixture for writing boards, triggering menu items by key, finding
// named child widgets and typing into fields.
class ShellTest : public ControllerFixture
{
protected:
    // Boards B1, B2, ... of three messages (the second read), whose read messages expire
    // after 30 days when `expiring`.
    void startWithBoards(int count = 3, bool expiring = false)
    {
        makeDataFolder();
        // Board ids run B1 to Bcount, so the default of 3 writes B1, B2 and B3, each with the same
        // three message numbers.
        for (int i = 1; i <= count; ++i) {
            const QList<Msg> msgs{{u"1"_qs}, {u"2"_qs, u"0"_qs, false}, {u"3"_qs}};
            const QString id = u"B"_qs + QString::number(i);
            BoardLogHeader header = makeHeader(id, u"forum"_qs, msgs);
            // Every board stores a delete day of 30. Only the YES or NO delete flag depends on
            // `expiring`.
            header.setDeleteFlag(expiring ? u"YES"_qs : u"NO"_qs);
            header.setDeleteDay(u"30"_qs);
            writeBoard(warehouse() + u'/' + id, header, msgs);
        }
        ASSERT_TRUE(start());
        // The window is shown and waited on so that later clicks and key presses reach widgets
        // that are really on screen.
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }

    // Fails the test if the key has no action or if the item is disabled, instead of triggering it
    // anyway. As with any gtest ASSERT inside a void helper, a failure returns only from this
    // helper, not from the calling test.
    void trigger(const char* key)
    {
        QAction* item = controller->menus().action(QString::fromLatin1(key));
        ASSERT_NE(item, nullptr) << key;
        // Refreshes the enabled states against the current context before the check below reads
        // isEnabled.
        controller->validateMenus();
        ASSERT_TRUE(item->isEnabled()) << key;
        item->trigger();
    }

    template<typename T>
    T* find(QWidget& window, const char* name)
    {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        // A missing child is recorded as a failure, and null is still returned to the caller.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Replaces a text field's text as typing does.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        // Selects all, deletes, then sends key clicks one by one, so the field emits its editing
        // signals as it would for a user. setText would not emit textEdited.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    QString warehouse() const
    {
        // Built from the stored data folder path, so it follows the preference if a test switches
        // folders.
        return DataFolder(preferences->get(Pref::TVLFolderPath).value()).warehousePath();
    }

    ShellWindows& shell() { return *controller->shell(); }
};

// Each control is changed through its widget. The stored preference is then read straight back,
// without closing the panel, so a value kept only in the widget would fail.
TEST_F(ShellTest, EveryPreferenceIsStoredTheMomentItsControlChanges)
{
    startWithBoards();
    trigger("KihonSetteiMenuTitle");
    KihonSetteiPanel& panel = shell().kihonSetteiPanel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(find<QLineEdit>(panel, "kihonDodOvozaFolderPlaceText")->text(),
              preferences->get(Pref::TVLFolderPath).value());

    auto* days = find<QLineEdit>(panel, "kihonHatsugenSakujoText");
    auto* stepper = find<QSpinBox>(panel, "kihonHatsugenSakujoStepper");
    EXPECT_EQ(days->text(), u"30"_qs);
    // The typed days reach the stepper, and the value is stored as text with six decimals: typing
    // 7 stores "7.000000".
    type(days, u"7"_qs);
    EXPECT_EQ(stepper->value(), 7);
    EXPECT_EQ(preferences->value(u"SakujoDay"_qs), QVariant(u"7.000000"_qs));
    // Covers the other direction, from stepper to field: stepping up from 7 shows "8" and stores
    // "8.000000".
    stepper->stepUp();
    EXPECT_EQ(days->text(), u"8"_qs);
    EXPECT_EQ(preferences->value(u"SakujoDay"_qs), QVariant(u"8.000000"_qs));

    auto* sakujo = find<QCheckBox>(panel, "kihonHatsugenSakujoCheck");
    // The first click stores "YES" and the second "NO", so the flag ends where it began.
    QTest::mouseClick(sakujo, Qt::LeftButton);
    EXPECT_EQ(preferences->value(u"IsSakujo"_qs), QVariant(u"YES"_qs));
    QTest::mouseClick(sakujo, Qt::LeftButton);
    EXPECT_EQ(preferences->value(u"IsSakujo"_qs), QVariant(u"NO"_qs));

    type(find<QLineEdit>(panel, "kihonHatsugenIntervalTimeText"), u"45"_qs);
    EXPECT_EQ(preferences->value(u"HatsugenIntervalTime"_qs), QVariant(u"45.000000"_qs));
    type(find<QLineEdit>(panel, "kihonHandleNameText"), u"neko"_qs);
    EXPECT_EQ(preferences->get(Pref::HandleName), u"neko"_qs);
    type(find<QLineEdit>(panel, "kihonInyouZenchiText"), u"--"_qs);
    EXPECT_EQ(preferences->get(Pref::DefaultInyouZenchiMojiretsu), u"--"_qs);

    // Pairs each check box's object name with its bool preference. Each box is clicked on and then
    // off, so the flags end unset.
    const struct
    {
        const char* check;
        const PreferenceKey<bool>& preference;
    } flags[] = {
        {"kihonCompletePageScrollCheck", Pref::CompletePageScrollFlag},
        {"kihonNotDisprayActionToThisUserCheck", Pref::KonoUserHenoActionJokyo},
        {"kihonHyoujiDontCutToolAndSetsumeiCheck", Pref::IsNoCuttingToolAndSetsumei},
        {"kihonUseOriginalColorCheck", Pref::IsUseBoardOriginalColorSet},
    };
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.check);
        QTest::mouseClick(find<QCheckBox>(panel, flag.check), Qt::LeftButton);
        EXPECT_TRUE(preferences->get(flag.preference));
        QTest::mouseClick(find<QCheckBox>(panel, flag.check), Qt::LeftButton);
        EXPECT_FALSE(preferences->get(flag.preference));
    }
    // The board colour switch is the main window's check box too.
    QTest::mouseClick(find<QCheckBox>(panel, "kihonUseOriginalColorCheck"), Qt::LeftButton);
    EXPECT_TRUE(controller->window().useOriginalColorCheck()->isChecked());

    // The detailed log and the unread title colour act at once but are stored at quit.
    QTest::mouseClick(find<QCheckBox>(panel, "kihonLogDetailOutputCheck"), Qt::LeftButton);
    // The effects are checked at once: detailed logging is on, and the list's row 0 carries
    // UnreadTitleColorRole data.
    EXPECT_TRUE(log.isDetailEnabled());
    QTest::mouseClick(find<QCheckBox>(panel, "kihonIfPutColorNotReadMesTitleCheck"), Qt::LeftButton);
    EXPECT_TRUE(controller->browser().tree().unreadTitleColor().enabled);
    EXPECT_TRUE(controller->browser()
                    .list()
                    .data(controller->browser().list().index(0, 0), UnreadTitleColorRole)
                    .isValid());
    // Neither value is in the store yet. Only applicationWillTerminate writes them, together with
    // the title colour itself.
    EXPECT_FALSE(preferences->isStored(Pref::IsSettingMidokuMessageTitleColor));
    EXPECT_FALSE(preferences->isStored(Pref::KihonLogDetailOutputCheck));
    controller->applicationWillTerminate();
    EXPECT_TRUE(preferences->get(Pref::IsSettingMidokuMessageTitleColor));
    EXPECT_TRUE(preferences->isStored(Pref::MidokuMessageTitleColor));
    EXPECT_TRUE(preferences->get(Pref::KihonLogDetailOutputCheck));
}

// Starts from the stored width of 75. Cancel must leave 75 both in the store and in the field when
// the panel is reopened. Set stores the typed 60 as an int.
TEST_F(ShellTest, TheLineWidthPanelStoresOnSetAndCancelPutsTheStoredWidthBack)
{
    startWithBoards(1);
    trigger("KetaSoroeSetteiMenuTitle");
    KetaSoroeSetteiPanel& panel = shell().ketaSoroeSetteiPanel();
    auto* field = find<QLineEdit>(panel, "ketaSoroeKetaSuuTextField");
    EXPECT_EQ(field->text(), u"75"_qs);
    type(field, u"60"_qs);
    // Cancel closes the panel but keeps the typed 60 out of the store.
    QTest::mouseClick(find<QPushButton>(panel, "kihonKetaSoroeCancel"), Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(preferences->get(Pref::KetaSoroeSetteiChi), 75);

    trigger("KetaSoroeSetteiMenuTitle");
    EXPECT_EQ(field->text(), u"75"_qs);
    type(field, u"60"_qs);
    // Set closes the panel and writes the typed width.
    QTest::mouseClick(find<QPushButton>(panel, "kihonKetaSoroeSettei"), Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(preferences->value(u"KetaSoroeSetteiChi"_qs), QVariant(60));
}

// A window-modal dialog over the main window blocks that window but not the separate preferences
// panel.
TEST_F(ShellTest, ThePreferencesPanelWorksWhileASheetIsModalOverTheMainWindow)
{
    startWithBoards(1);
    QDialog sheet(&controller->window());
    sheet.setWindowModality(Qt::WindowModal);
    sheet.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    shell().orderFrontKihonSettei();
    KihonSetteiPanel& panel = shell().kihonSetteiPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    // Clicks through the window system, where modality blocks what it blocks.
    const auto clickThroughWindow = [](QWidget* widget) {
        QWidget* window = widget->window();
        // The click goes to the top-level window's handle at the widget's centre, mapped into
        // window coordinates. Sending it to the widget directly would skip Qt's modal blocking.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(window, widget->rect().center()));
    };
    auto* check = find<QCheckBox>(panel, "kihonCompletePageScrollCheck");
    clickThroughWindow(check);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(preferences->get(Pref::CompletePageScrollFlag));
    // The main window itself is blocked by the sheet.
    QCheckBox* windowCheck = controller->window().useOriginalColorCheck();
    clickThroughWindow(windowCheck);
    // The click is swallowed by the sheet, so the main window's check box stays unchecked.
    EXPECT_FALSE(windowCheck->isChecked());
}

TEST_F(ShellTest, ADataFolderTypedInThePanelIsCheckedThenTakenOver)
{
    startWithBoards(1);
    const QString first = preferences->get(Pref::TVLFolderPath).value();
    // The second folder is a real data folder with its own board OTHER, so the switch can be seen
    // in the browser.
    const QString second = DataFolder::create(dir.makeDir(u"second"_qs)).value();
    writeBoard(DataFolder(second).warehousePath() + u"/OTHER"_qs,
               makeHeader(u"OTHER"_qs, u"f2"_qs, {{u"1"_qs}}), {{u"1"_qs}});
    shell().orderFrontKihonSettei();
    auto* path = find<QLineEdit>(shell().kihonSetteiPanel(), "kihonDodOvozaFolderPlaceText");

    // A folder that is not a data folder is refused on Return. One alert is shown, the field goes
    // back to the first path and the preference is left unchanged.
    type(path, dir.makeDir(u"not-a-data-folder"_qs));
    QTest::keyClick(path, Qt::Key_Return);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"CouldNotSelectAlertTitle"));
    EXPECT_EQ(path->text(), first);
    EXPECT_EQ(preferences->get(Pref::TVLFolderPath), first);

    // A valid folder adds no alert: the count stays at 1. The controller, the browser and the
    // search index all move to the new folder.
    type(path, second);
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(preferences->get(Pref::TVLFolderPath), second);
    EXPECT_EQ(controller->dataFolder()->path(), second);
    ASSERT_NE(controller->browser().displayedBoard(), nullptr);
    EXPECT_EQ(controller->browser().displayedBoard()->kaigishitsuID(), u"OTHER"_qs);
    // Searches go to the new folder's index.
    ASSERT_NE(controller->findWindows().index(), nullptr);
    EXPECT_EQ(controller->findWindows().index()->databasePath(),
              SearchIndex::defaultPath(DataFolder(second).warehousePath()));
}

TEST_F(ShellTest, ExpiryDeletionSavesTheShownBoardRunsWithTheWindowResponsiveAndShowsTheBoardAgain)
{
    // Enough boards for the progress to be seen moving.
    startWithBoards(40, true);
    // B12 is shown at message 3, which is the unread one.
    ASSERT_TRUE(controller->showBoardMessage(u"B12"_qs, u"3"_qs));
    // A mark in memory only: the run must see it through the save point.
    controller->marks().setThisHatsugenSakujoShitei();

    trigger("FileDeleteMessageMenuTitle");
    SakujoSyoriSheet& sheet = shell().sakujoSyoriSheet();
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(find<QLabel>(sheet, "sakujoSyoriStatusText")->text(), uiText(u"SakujoSyoriOriginalMessage"));
    auto* progress = find<QProgressBar>(sheet, "sakujoSyoriProgress");
    // Records every progress value so the test can later count how many distinct steps were seen.
    QList<int> seen;
    QObject::connect(progress, &QProgressBar::valueChanged, [&seen](int value) { seen.append(value); });
    // The spy lets the test wait for the end of the run instead of polling the sheet.
    QSignalSpy ended(&shell().sakujoSyoriRun(), &SakujoSyoriRun::runEnded);

    QTest::mouseClick(find<QPushButton>(sheet, "sakujoSyoriStartButton"), Qt::LeftButton);
    // While the run goes on, the exit button is disabled, Escape leaves the sheet open and the
    // menu item is disabled.
    EXPECT_FALSE(find<QPushButton>(sheet, "sakujoSyoriExitButton")->isEnabled());
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet.isVisible()) << "a run cannot be stopped";
    controller->validateMenus();
    EXPECT_FALSE(controller->menus().action(u"FileDeleteMessageMenuTitle"_qs)->isEnabled());
    // Waits up to 30 seconds for runEnded.
    ASSERT_TRUE(ended.wait(30000));

    EXPECT_FALSE(sheet.isVisible());
    // At least 5 distinct progress values must have been seen, and the last one must be 100.
    EXPECT_GE(QSet<int>(seen.begin(), seen.end()).size(), 5) << "the progress moved while the run went on";
    EXPECT_EQ(seen.last(), 100);
    // Every read message is older than 30 days; the unread one marked in memory went too.
    EXPECT_EQ(numbersOf(readBoard(warehouse() + u"/B12"_qs).body()), QStringList{u"1"_qs});
    EXPECT_EQ(numbersOf(readBoard(warehouse() + u"/B1"_qs).body()), (QStringList{u"1"_qs, u"3"_qs}));
    ASSERT_NE(controller->browser().displayedBoard(), nullptr);
    EXPECT_EQ(controller->browser().displayedBoard()->kaigishitsuID(), u"B12"_qs);
    // The board is shown again after the run, with its one remaining message.
    EXPECT_EQ(controller->browser().list().size(), 1);
}

TEST_F(ShellTest, EmptyingTheOutboxAsksWithTheCountAndMovesTheFilesToTheTrash)
{
    startWithBoards(1);
    const QString post = DataFolder(preferences->get(Pref::TVLFolderPath).value()).postPath();
    // Each temporary QFile creates an empty file and closes it at the end of the statement. ".c"
    // checks that hidden files are counted and moved as well.
    for (const char* name : {"a", "b", ".c"})
        QFile(post + u'/' + QLatin1StringView(name)).open(QIODevice::WriteOnly);
    trigger("SakujoPostFolderMenuTitle");
    ASSERT_EQ(alerts.alerts().size(), 1);
    // The alert text must carry the count of 3, and all three files must reach the trash.
    EXPECT_TRUE(alerts.alerts().first().message.contains(u'3'));
    EXPECT_EQ(trash.paths().size(), 3);
    // QDir::Hidden makes the emptiness check cover ".c" too.
    EXPECT_TRUE(QDir(post).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(ShellTest, BoardMaintenanceRewritesTheShownBoardAndShowsItAgain)
{
    makeDataFolder();
    board(u"A1"_qs, u"forum"_qs, {{u"1"_qs}});
    const QString path = board(u"B1"_qs, u"forum"_qs, {{u"1"_qs}, {u"2"_qs}});
    BoardLogFile file = readBoard(path);
    // Rewrites the second message's stored contents. The command is expected to take the name and
    // title from these contents.
    file.body()[1].setContents(
        u"<!-- NO B -->2<!-- NO E --><!-- TI B -->新しい題<!-- TI E --><!-- NN B -->猫<!-- NN E -->"_qs);
    ASSERT_TRUE(file.write(path));
    ASSERT_TRUE(start());
    ASSERT_TRUE(controller->showBoardMessage(u"B1"_qs, u"2"_qs));

    // Each command asks first; the second button goes ahead.
    alerts.queueAnswer(AlertAnswer::Alternate);
    trigger("RefindMessengerNameMenuTitle");
    EXPECT_EQ(readBoard(path).body()[1].name(), u"猫"_qs);
    EXPECT_EQ(readBoard(path).body()[1].title(), u"新しい題"_qs);
    ASSERT_NE(controller->browser().displayedBoard(), nullptr);
    EXPECT_EQ(controller->browser().displayedBoard()->kaigishitsuID(), u"B1"_qs);
    EXPECT_EQ(controller->browser().list().recordAt(1).name(), u"猫"_qs);

    alerts.queueAnswer(AlertAnswer::Alternate);
    trigger("DeleteKaigishitsuNameMenuTitle");
    // The name is emptied, but its key stays in the header.
    EXPECT_EQ(readBoard(path).header().kaigishitsuName(), QString());
    EXPECT_TRUE(readBoard(path).header().contains(BoardLogHeader::KaigishitsuName));
    EXPECT_EQ(controller->browser().displayedBoard()->kaigishitsuID(), u"B1"_qs);
}

TEST_F(ShellTest, TheAboutPanelOpensTheProductsWebPage)
{
    startWithBoards(1);
    trigger("AboutMenuTitle");
    auto* web = controller->window().findChild<QPushButton*>(u"pushGoMyWWWSiteOnAboutPanel"_qs);
    ASSERT_NE(web, nullptr);
    QTest::mouseClick(web, Qt::LeftButton);
    // The fake opener records the address it was asked to open.
    EXPECT_EQ(urls.urls(), QStringList{u"https://tavrel.org/"_qs});

    // With no browser the address is shown, to be copied from the alert.
    urls.setNothingOpens(true);
    // When nothing can open the address, the button raises the LinkNotOpenedTitle alert instead.
    QTest::mouseClick(web, Qt::LeftButton);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().at(0).title, uiText(u"LinkNotOpenedTitle"));
}

} // namespace
