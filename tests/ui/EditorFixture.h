#pragma once

// The main controller started on a data folder with boards to write to: a new-style board, an
// https board and an old-style board, each with two messages that can be commented on.

#include "app/browse/BoardTreeModel.h"
#include "app/browse/KaigishitsuItem.h"
#include "store/PropertyList.h"
#include "support/QtPrinters.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/compose/EditorWindows.h"
#include "ui/compose/MessageEditor.h"
#include "ui/compose/MessageEditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace tavrel::test {

class EditorFixture : public ControllerFixture
{
protected:
    void SetUp() override
    {
        data = makeDataFolder();
        preferences->set(Pref::HandleName, QStringLiteral("ねこ太郎"));
        preferences->set(Pref::EMailAddress, QStringLiteral("taro@example.com"));
        preferences->set(Pref::LinkSite, QStringLiteral("http://taro.example.com/"));
        writeBoardWithPostURL(QStringLiteral("new1"),
                              QStringLiteral("http://nbbs-a.example.com/nbbin/nb_wrent/"));
        writeBoardWithPostURL(QStringLiteral("sec1"),
                              QStringLiteral("https://nbbs-a.example.com/nbbin_s/nb_wrent/"));
        writeBoardWithPostURL(QStringLiteral("old1"),
                              QStringLiteral("http://mbbs-e.example.com/mes/cf_wrent/"));
        ASSERT_TRUE(start());
        ASSERT_NE(controller->editors(), nullptr);
        controller->window().resize(900, 600);
        controller->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->window()));
    }

    void TearDown() override { controller.reset(); }

    void writeBoardWithPostURL(const QString& id, const QString& base)
    {
        const QList<Msg> msgs{{QStringLiteral("1")}, {QStringLiteral("2"), QStringLiteral("1")}};
        BoardLogHeader header = makeHeader(id, QStringLiteral("forum ") + id, msgs);
        header.setPostURL(base + id + QStringLiteral("_do?wr_type=M"));
        BoardLogFile file;
        file.header() = header;
        for (const Msg& msg : msgs) {
            MessageRecord record = makeRecord(msg);
            record.setCommentURL(base + id + QStringLiteral("_do?wr_psq=") + msg.number);
            file.body().append(record);
        }
        QString error;
        ASSERT_TRUE(file.write(DataFolder(data).warehousePath() + u'/' + id, &error)) << error.toStdString();
    }

    // Shows the board with this ID and, when `messageRow` is not negative, that message.
    void selectBoard(const QString& id, int messageRow = -1)
    {
        ASSERT_TRUE(controller->showBoardMessage(id, QString()));
        if (messageRow >= 0) {
            controller->browser().selectMessageRow(messageRow, Reveal::Centred);
            controller->browser().clickMessageTitleTable();
        }
    }

    MessageEditor& editor() { return controller->editors()->messageEditor(); }
    MessageEditorWindow& editorWindow() { return editor().window(); }
    QPlainTextEdit* body() { return editorWindow().contentsText(); }

    // Runs a menu item as the user does; false when it is disabled.
    bool menu(const QString& key)
    {
        QAction* item = controller->menus().action(key);
        EXPECT_NE(item, nullptr) << key.toStdString();
        if (!item)
            return false;
        controller->validateMenus();
        if (!item->isEnabled())
            return false;
        item->trigger();
        return true;
    }

    // Brings the editor window in front with the body focused, as a click in it does.
    void activateEditor()
    {
        editorWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editorWindow()));
        body()->setFocus();
        QApplication::processEvents();
    }

    // An input method's composed text committed into `widget` (which gets the focus first).
    static void commitText(QWidget* widget, const QString& text)
    {
        widget->setFocus();
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QApplication::sendEvent(widget, &event);
    }

    QStringList postNames() const
    {
        return QDir(DataFolder(data).postPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList draftNames() const
    {
        return QDir(DataFolder(data).draftsPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    PlistDict postFile(const QString& name) const
    {
        return PropertyList::readDictionaryFile(DataFolder(data).postPath() + u'/' + name)
            .value_or(PlistDict());
    }

    QString data;
};

} // namespace tavrel::test
