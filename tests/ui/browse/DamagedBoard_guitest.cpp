// Choosing a board whose log file is damaged inside its body, in the main window: the damage
// alert comes up instead of an empty message list, and its choices take effect in the views.

#include "store/BackupLogFile.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelWindow.h"
#include "uitexts/UiTexts.h"

#include <QLabel>
#include <QTest>
#include <QTreeView>

namespace tavrel::test {
namespace {

class DamagedBoardWindow : public ControllerFixture
{
protected:
    void SetUp() override
    {
        makeDataFolder();
        board(QStringLiteral("a1"), QStringLiteral("forum A"), {{QStringLiteral("1")}});
        // A backup with two messages, and the file itself damaged inside its second record.
        const QString b1 = board(QStringLiteral("b1"), QStringLiteral("forum A"),
                                 {{QStringLiteral("1")}, {QStringLiteral("2")}});
        ASSERT_TRUE(QFile::rename(b1, BackupLogFile::backupPath(b1, 2)));
        board(QStringLiteral("b1"), QStringLiteral("forum A"),
              {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}});
        damaged = readFile(b1).replace("message 2", "message \xFF 2");
        QFile file(b1);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        path = b1;

        ASSERT_TRUE(start());
        window().resize(900, 600);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        ASSERT_TRUE(alerts.alerts().isEmpty());
    }

    TavrelWindow& window() { return controller->window(); }

    // Rows: forum A, a1, b1, b1.2.
    void clickBoardRow(int row)
    {
        window().kaigishitsuTable()->selectionModel()->setCurrentIndex(
            controller->browser().tree().indexForRow(row),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    int selectedTreeRow()
    {
        const QModelIndexList rows = window().kaigishitsuTable()->selectionModel()->selectedRows();
        return rows.size() == 1 ? controller->browser().tree().rowForIndex(rows.first()) : -1;
    }

    void expectDamageAlert(bool withBackup)
    {
        ASSERT_EQ(alerts.alerts().size(), 1);
        const AlertRequest& alert = alerts.alerts().first();
        EXPECT_EQ(alert.title, uiText(u"FileInWarehouseDamageErrorTitle"));
        EXPECT_EQ(alert.message, uiText(u"FileInWarehouseDamageErrorMessage") + u"(b1)");
        QStringList buttons{uiText(u"OK"), uiText(u"FileInWarehouseDamageErrorDeleteFileButton")};
        if (withBackup)
            buttons.append(uiText(u"FileInWarehouseDamageErrorRestoreBackupButton"));
        EXPECT_EQ(alert.buttons, buttons);
    }

    QByteArray damaged;
    QString path;
};

TEST_F(DamagedBoardWindow, LeftAsItIsTheBoardShowsNothing)
{
    clickBoardRow(2);
    expectDamageAlert(true);
    EXPECT_EQ(window().hatsugenTitleTable()->model()->rowCount(), 0);
    EXPECT_EQ(window().boardLabel()->text(), QString());
    EXPECT_EQ(window().countLabel()->text(), QString());
    EXPECT_EQ(selectedTreeRow(), 2);

    // Leaving it saves nothing over it.
    clickBoardRow(1);
    EXPECT_EQ(window().boardLabel()->text(), QStringLiteral("a1:title of a1"));
    EXPECT_EQ(readFile(path), damaged);
    EXPECT_EQ(alerts.alerts().size(), 1);
}

TEST_F(DamagedBoardWindow, TheRestoredBackupIsShownInItsPlace)
{
    alerts.queueAnswer(AlertAnswer::Other);
    clickBoardRow(2);
    expectDamageAlert(true);
    EXPECT_EQ(trash.paths(), QStringList{path});
    EXPECT_EQ(window().boardLabel()->text(), QStringLiteral("b1:title of b1"));
    EXPECT_EQ(window().hatsugenTitleTable()->model()->rowCount(), 2);
    EXPECT_EQ(selectedTreeRow(), 2);
    // The backup used is gone from the tree: forum A, a1, b1.
    EXPECT_EQ(controller->browser().tree().flatRowCount(), 3);
}

} // namespace
} // namespace tavrel::test
