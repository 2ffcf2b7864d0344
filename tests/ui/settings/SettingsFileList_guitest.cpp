// The settings file list window and the settings panel's entry editing as the user drives
// them: renaming in place (refused onto another file), duplicating and deleting, with the
// communication panel's pop-up, the settings panel's pull-down and the current file following;
// and the patrol table's clicks filling and clearing the entry fields.

#include "app/settings/CommunicationSettingsEditor.h"
#include "store/CommunicationSettingsFolder.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/communication/CommunicationPanelWindow.h"
#include "ui/communication/CommunicationWindows.h"
#include "ui/settings/PatrolEntryBox.h"
#include "ui/settings/SettingsWindows.h"
#include "ui/settings/TVLEditTsushinSetting.h"
#include "ui/settings/TsuushinSetteiPanel.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

// Collects a combo box's item texts in order, so a whole pop-up or pull-down can be compared with
// the folder's name list in one assertion.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

class SettingsWindowsTest : public ControllerFixture
{
protected:
    // Two settings files are written before the controller starts, so the file list, the pop-up
    // and the pull-down all find them at launch: "daily" with two patrol entries and "weekly" with
    // none, the latter serving as the name a rename collides with.
    void SetUp() override
    {
        const QString data = makeDataFolder();
        CommunicationSettings daily;
        // The two entries share one board server and differ only in board ID. The second test
        // reads row 1 back as "ryori01".
        for (const char* id : {"neko01", "ryori01"}) {
            PatrolEntry entry;
            entry.bbsID = QString::fromLatin1(id);
            entry.jushinURL = u"http://nbbs-a.example.com/nbbin/nb_wrent/"_s;
            // The URL format is built from the entry's own server and board ID, so it stays
            // consistent with the other fields.
            entry.urlFormat = PatrolEntry::makeUrlFormat(entry.jushinURL, entry.bbsID);
            entry.readALL = u"NO"_s;
            // A recent-message count of "300" is shown in the entry box exactly as stored (see the
            // expectation in the second test), and readALL "NO" appears there as false.
            entry.lastXMessage = u"300"_s;
            entry.hogoPassword = u"mikan"_s;
            daily.junkaiArray.append(entry);
        }
        // The folder is opened on the same access path the controller uses, so the files written
        // here are the ones the windows list, and later reads see what the UI wrote.
        folder = std::make_unique<CommunicationSettingsFolder>(DataFolder(data).accessPath());
        ASSERT_TRUE(folder->write(u"daily"_s, daily));
        ASSERT_TRUE(folder->write(u"weekly"_s, {}));
        // A known ID: the communication panel opens without its ID sheet.
        keychain.addGenericPassword(ServiceAccount::idServiceName(), ServiceAccount::idAccountName(),
                                    "TAV00001");
        keychain.addGenericPassword(ServiceAccount::passwordServiceName(),
                                    ServiceAccount::passwordAccountName(), "neko-pass1");
        // Started only after the files and keychain items exist, so the controller sees them from
        // the first moment.
        ASSERT_TRUE(start());
        controller->window().resize(1000, 700);
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
        settings = controller->settings();
        ASSERT_NE(settings, nullptr);
    }

    // Menus are validated before the action is returned, so its isEnabled() reflects the current
    // window state rather than an earlier one.
    QAction* menuItem(const QString& key)
    {
        controller->validateMenus();
        return controller->menus().action(key);
    }

    std::unique_ptr<CommunicationSettingsFolder> folder;
    SettingsWindows* settings = nullptr;
};

TEST_F(SettingsWindowsTest, TheFileListRenamesDuplicatesAndDeletesAndEveryListFollows)
{
    CommunicationPanelWindow& tsuushinPanel = controller->communication()->panel();
    TsuushinSetteiPanel& panel = settings->panel();
    TVLEditTsushinSetting& listWindow = settings->listWindow();
    QComboBox* popUp = tsuushinPanel.findChild<QComboBox*>(u"tsuushinJunkaiSetteiPopUp"_s);
    QComboBox* pullDown = panel.findChild<QComboBox*>(u"webKaigiSetteiPullDown"_s);
    QPushButton* junkaiButton = tsuushinPanel.findChild<QPushButton*>(u"tsuushinJunkaiButton"_s);

    // "daily" chosen in both panels; then both closed, as the list window wants.
    menuItem(u"SousaAccsessDodOvozaMenuTitle"_s)->trigger();
    // Choosing "daily" here makes it the communication panel's selection; the rename later checks
    // that this selection follows the file.
    ASSERT_TRUE(tsuushinPanel.selectSettingsName(u"daily"_s));
    EXPECT_FALSE(menuItem(u"FileTsuShinSetteiKanriMenuTitle"_s)->isEnabled());
    tsuushinPanel.closePanel();
    menuItem(u"KankyouTsuushinSetteiMenuTitle"_s)->trigger();
    pullDown->setCurrentIndex(pullDown->findText(u"daily"_s));
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // test emits it to make the panel treat this as the user's pick.
    emit pullDown->activated(pullDown->currentIndex());
    EXPECT_EQ(settings->editor().currentName(), u"daily"_s);
    EXPECT_FALSE(menuItem(u"FileTsuShinSetteiKanriMenuTitle"_s)->isEnabled());
    // The management item stays disabled while either panel is open, which is why both are closed
    // before it is checked.
    panel.close();

    QAction* manage = menuItem(u"FileTsuShinSetteiKanriMenuTitle"_s);
    ASSERT_TRUE(manage->isEnabled());
    manage->trigger();
    ASSERT_TRUE(listWindow.isVisible());
    // While the list window is open, patrols and both settings panels are blocked, so no other
    // window can use a file while it is being renamed or deleted.
    EXPECT_FALSE(junkaiButton->isEnabled()) << "no patrol while the files are managed";
    EXPECT_FALSE(menuItem(u"SousaAccsessDodOvozaMenuTitle"_s)->isEnabled());
    EXPECT_FALSE(menuItem(u"KankyouTsuushinSetteiMenuTitle"_s)->isEnabled());
    QTableView* table = listWindow.tsushinSetteiFileTable();
    ASSERT_EQ(table->model()->rowCount(), 2);

    // Renaming in place onto the other file: refused, both kept.
    auto rename = [&](int row, const QString& name) {
        // The rename selects the row and opens the view's in-place editor on column 0, then finds
        // that editor as a QLineEdit inside the viewport.
        const QModelIndex index = table->model()->index(row, 0);
        table->setCurrentIndex(index);
        table->edit(index);
        // A QPointer becomes null once the view deletes the editor, which is how the wait below
        // knows the edit has been committed.
        QPointer<QLineEdit> editor = table->viewport()->findChild<QLineEdit*>();
        ASSERT_FALSE(editor.isNull());
        // Typed whole: key events carry only ASCII.
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes the editor from the event loop.
        QTRY_VERIFY(editor.isNull());
    };
    // Row 0 is "daily". Renaming it to "weekly" collides with the other file, so exactly one alert
    // appears and both files and the table keep their old names.
    rename(0, u"weekly"_s);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"TsushinSetteiNameChangeErrorTitle"));
    EXPECT_EQ(folder->names(), (QStringList{u"daily"_s, u"weekly"_s}));
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), u"daily"_s);

    // Renaming to a free name: the file moves and everything that shows it follows.
    alerts.clear();
    // A non-ASCII name goes in through setText inside the lambda, so it never depends on key
    // events.
    rename(0, u"毎日の巡回"_s);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    // The folder's name list now puts the renamed file after "weekly", while the table still shows
    // it at row 0.
    EXPECT_EQ(folder->names(), (QStringList{u"weekly"_s, u"毎日の巡回"_s}));
    // The file's contents travel with the rename: both patrol entries are still in it.
    EXPECT_EQ(folder->readForEditing(u"毎日の巡回"_s).junkaiArray.size(), 2);
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), u"毎日の巡回"_s);
    // The editor, the pop-up selection and the pull-down had all chosen "daily", so each now shows
    // the new name.
    EXPECT_EQ(settings->editor().currentName(), u"毎日の巡回"_s);
    EXPECT_EQ(tsuushinPanel.selectedSettingsName(), u"毎日の巡回"_s);
    EXPECT_EQ(pullDown->currentText(), u"毎日の巡回"_s);

    // Duplicating lists the copy right after it, in every list.
    table->selectRow(0);
    QTest::mouseClick(listWindow.findChild<QPushButton*>(u"duplicateButton"_s), Qt::LeftButton);
    // The copy is named with a "_1" suffix and sits at row 1, directly under its source, and it
    // also appears in both combo boxes. The communication panel's selection does not move to it.
    EXPECT_EQ(table->model()->index(1, 0).data().toString(), u"毎日の巡回_1"_s);
    EXPECT_GE(popUp->findText(u"毎日の巡回_1"_s), 0);
    EXPECT_GE(pullDown->findText(u"毎日の巡回_1"_s), 0);
    EXPECT_EQ(tsuushinPanel.selectedSettingsName(), u"毎日の巡回"_s);

    // Deleting asks, moves the file to the trash, and the current file is gone with it.
    table->selectRow(0);
    // No answer is queued, so the alert fake gives its default answer. Because the file then goes
    // to the trash, the trash button is the one that proceeds here.
    QTest::mouseClick(listWindow.findChild<QPushButton*>(u"deleteButton"_s), Qt::LeftButton);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().buttons.first(), uiText(u"MoveToTrashButton"));
    // The trash fake records the deleted file's path rather than removing anything elsewhere.
    EXPECT_EQ(trash.paths(), QStringList{folder->filePath(u"毎日の巡回"_s)});
    EXPECT_EQ(folder->names(), (QStringList{u"weekly"_s, u"毎日の巡回_1"_s}));
    EXPECT_EQ(itemsOf(popUp), folder->names());
    // The pull-down has one leading item that is not a file, so it is dropped with mid(1) before
    // comparing with the folder's names.
    EXPECT_EQ(itemsOf(pullDown).mid(1), folder->names());
    // The deleted file was the editor's current one, so the editor now has no current name and the
    // pull-down falls back to index 0.
    EXPECT_EQ(settings->editor().currentName(), QString());
    EXPECT_EQ(pullDown->currentIndex(), 0);

    listWindow.close();
    EXPECT_TRUE(junkaiButton->isEnabled());
    // This is polled rather than checked once, with menuItem revalidating the menus on each
    // attempt.
    QTRY_VERIFY(menuItem(u"SousaAccsessDodOvozaMenuTitle"_s)->isEnabled());
}

TEST_F(SettingsWindowsTest, ThePatrolTableFillsAndClearsTheEntryFields)
{
    TsuushinSetteiPanel& panel = settings->panel();
    menuItem(u"KankyouTsuushinSetteiMenuTitle"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QPushButton* tsuika = panel.findChild<QPushButton*>(u"tsuushinSetteiTsuikaButton"_s);
    QPushButton* henkou = panel.findChild<QPushButton*>(u"tsuushinSetteiHenkouButton"_s);
    // With no current file, Add stays disabled. Index 0 of the pull-down is the no-file state.
    EXPECT_FALSE(tsuika->isEnabled()) << "no file is current yet";

    QComboBox* pullDown = panel.findChild<QComboBox*>(u"webKaigiSetteiPullDown"_s);
    EXPECT_EQ(pullDown->currentIndex(), 0);
    pullDown->setCurrentIndex(pullDown->findText(u"daily"_s));
    emit pullDown->activated(pullDown->currentIndex());
    EXPECT_TRUE(tsuika->isEnabled());
    EXPECT_FALSE(henkou->isEnabled());

    QTableView* table = panel.patrolTable();
    ASSERT_EQ(table->model()->rowCount(), 2);
    // visualRect is in viewport coordinates, so clicking its centre on the viewport selects row 1,
    // the "ryori01" entry.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    const PatrolEntryFields shown = panel.entryBox()->fields();
    EXPECT_EQ(shown, (PatrolEntryFields{u"ryori01"_s, false, u"300"_s,
                                        u"http://nbbs-a.example.com/nbbin/nb_wrent/"_s, u"mikan"_s}))
        << "a recent count the pop-up lacks is shown as it is";
    // Change is enabled only while a table row fills the fields, and it is disabled again after it
    // saves.
    EXPECT_TRUE(henkou->isEnabled());

    // Changing it to read everything.
    QTest::mouseClick(panel.findChild<QRadioButton*>(u"readAllRadio"_s), Qt::LeftButton);
    QTest::mouseClick(henkou, Qt::LeftButton);
    // The change is written straight to the file: row 1 now reads everything, and the entry fields
    // are cleared.
    EXPECT_TRUE(folder->readForEditing(u"daily"_s).junkaiArray.at(1).isReadAll());
    EXPECT_FALSE(henkou->isEnabled());
    EXPECT_TRUE(panel.entryBox()->fields().bbsID.isEmpty());

    // A click below the last row clears the fields.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 0)).center());
    // Row 0 is clicked first so that the next click is seen to empty fields that are actually
    // filled.
    EXPECT_EQ(panel.entryBox()->fields().bbsID, u"neko01"_s);
    // The point is 5 pixels above the viewport's bottom, below the two rows, where the click
    // selects no row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(10, table->viewport()->height() - 5));
    EXPECT_EQ(panel.entryBox()->fields(), PatrolEntryFields::cleared());
    EXPECT_FALSE(henkou->isEnabled());

    // The ID fields show the known ID and replace the keyring's items; the file never holds them.
    auto* idText = panel.findChild<QLineEdit*>(u"niftyIDText"_s);
    auto* passwordText = panel.findChild<QLineEdit*>(u"niftyPasswordText"_s);
    // The ID field is filled from the keychain items stored in SetUp.
    EXPECT_EQ(idText->text(), u"TAV00001"_s);
    EXPECT_EQ(passwordText->echoMode(), QLineEdit::Password);
    idText->setText(u"TAV00002"_s);
    passwordText->setText(u"hanako-2"_s);
    QTest::mouseClick(panel.findChild<QPushButton*>(u"setNiftyIDAndPassword"_s), Qt::LeftButton);
    EXPECT_EQ(controller->account().niftyID(), u"TAV00002"_s);
    EXPECT_EQ(keychain.items().value(
                  {ServiceAccount::passwordServiceName(), ServiceAccount::passwordAccountName()}),
              "hanako-2");
    // The new password reaches the keychain and the account but not the settings file.
    EXPECT_FALSE(readFile(folder->filePath(u"daily"_s)).contains("hanako-2"));
    EXPECT_TRUE(alerts.alerts().isEmpty());

    // A keyring that keeps nothing is said once; the values still serve until quit.
    keychain.setUnavailable(true);
    // With the keychain refusing to store, each save still updates the account's password for the
    // session, but only one alert is raised across both saves.
    for (const QString& password : {u"hanako-3"_s, u"hanako-4"_s}) {
        passwordText->setText(password);
        QTest::mouseClick(panel.findChild<QPushButton*>(u"setNiftyIDAndPassword"_s), Qt::LeftButton);
        EXPECT_EQ(controller->account().niftyPassword(), password);
    }
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().at(0).title, uiText(u"KeychainNotSavedTitle"));
}

} // namespace
} // namespace tavrel::test
