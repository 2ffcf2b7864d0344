// The export, copy and external commands of the main window, driven through its menus with
// fake panels, a fake browser and address book, and real files.

#include "store/BoardLogFile.h"
#include "text/TextEncoding.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/TavrelMenus.h"
#include "ui/browse/TavrelWindow.h"
#include "ui/common/Variant.h"
#include "ui/export/ExportActions.h"
#include "uitexts/UiTexts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTreeView>

namespace tavrel::test {
namespace {

using namespace Qt::StringLiterals;

// The comment address each record gets with its number appended; the board ID comes only from its
// "bid=" part, and the copy test expects message 2's address as .../nb_wrenT_m/neko01/wr_sq=2,
// built from bid=neko01 and the number.
const QString kCommentURL = u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=neko01&wr_type=M&wr_psq="_s;

// A message block as the service writes it: the poster's member ID, the hidden action block,
// the text, then the comment link and the message's own link.
MessageRecord message(const QString& number, const QString& text)
{
    MessageRecord record = makeRecord({number});
    record.setTitle(u"題名 "_s + number);
    record.setName(u"はなこ"_s);
    // The stored markup keeps the hidden action block and the comment link; the text export is
    // expected to drop both but keep "この発言のURL", while the HTML export keeps the markup as stored.
    record.setContents(
        u"<!-- NN B -->はなこ<!-- NN E --> <span class=\"id\">[TAV0000"_s + number +
        u"]</span>\n<div style=\"position:absolute;visibility:hidden;\">このユーザーへのアクション"
        u"<br><a href=\"http://member.example.com/forum/message/form.go\">送る</a></div>\n"
        u"<!-- CON B -->\n<p>"_s +
        text +
        u"</p>\n<!-- CON E -->\n<br><a href=\"http://nbbs-a.example.com/nbbin/nb_wrent_re/neko01/"
        u"wr_sq=1?wr_type=C\">この発言にコメントする</a>\n | <a href=\"http://nbbs-a.example.com/"
        u"nbbin/nb_wrenT_m/neko01/wr_sq=1?wr_url=/nbbin/nb_wren/\">この発言のURL</a>\n"_s);
    // Each record gets its own comment address, so message 3's ends in wr_psq=3 and opens as
    // wr_sq=3.
    record.setCommentURL(kCommentURL + number);
    return record;
}

// Builds one board log, neko01 with three messages, in the warehouse before the controller starts,
// so the browser lists rows 0 to 2 for messages 1 to 3.
class Exports : public ControllerFixture
{
protected:
    void SetUp() override
    {
        // English texts, so the save panel titles can be compared with "Text Export", "HTML
        // Export" and "Rich Text Export".
        setUiLanguage(UiLanguage::English);
        makeDataFolder();
        BoardLogFile file;
        file.header() = makeHeader(u"neko01"_s, u"ペット"_s, {{u"1"_s}, {u"2"_s}, {u"3"_s}});
        file.header().setBoardName(u"猫の部屋"_s);
        // The yen sign and the no-break space are there to be converted: the text export expects
        // "\100" and "second one" in their place.
        file.body() = {message(u"1"_s, u"一通目 \u00A5100"_s), message(u"2"_s, u"second\u00A0one"_s),
                       message(u"3"_s, u"third"_s)};
        // Only row 1 has an e-mail address; rows 0 and 2 lack one, which the mail and e-mail copy
        // cases rely on.
        file.body()[1].setEMail(u"hanako@mail.test"_s);
        // The board log is written under the TVLFolderPath preference before start(), which comes
        // last.
        ASSERT_TRUE(file.write(DataFolder(preferences->get(Pref::TVLFolderPath).value()).warehousePath() +
                               u"/neko01"_s));
        ASSERT_TRUE(start());
    }

    // Null when the menus lack the action, as they do for the address book items in the Lite
    // variant.
    QAction* item(const QString& key) const { return controller->menus().action(key); }

    // Selects message rows as the message list does, the last one shown.
    void select(const QList<int>& rows)
    {
        // The last row given is the one shown; an empty list passes -1 as the shown row.
        controller->browser().setSelectedMessageRows(rows, rows.isEmpty() ? -1 : rows.last());
        controller->browser().clickMessageTitleTable();
        // The menus are validated again so each item's enabled state follows the new selection
        // before trigger() checks it.
        controller->validateMenus();
    }

    // Fails the test when the item is missing or disabled, instead of triggering nothing.
    void trigger(const QString& key)
    {
        QAction* action = item(key);
        ASSERT_TRUE(action) << key.toStdString();
        ASSERT_TRUE(action->isEnabled()) << key.toStdString();
        action->trigger();
    }

    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
};

TEST_F(Exports, CopyCommandsPutTheRightTextOnTheClipboard)
{
    // Row 1 is message 2, the only one with an e-mail address, so every copy command has a value
    // to copy.
    select({1});
    struct Case
    {
        const char* key;
        QString text;
    };
    const QList<Case> cases = {
        {"HensyuuBubunCopyMessageTitleMenuTitle", u"題名 2"_s},
        {"HensyuuBubunCopyMessageNumberMenuTitle", u"2"_s},
        {"HensyuuBubunCopyMessageNameMenuTitle", u"はなこ"_s},
        {"HensyuuBubunCopyMessageEMailMenuTitle", u"hanako@mail.test"_s},
        {"HensyuuBubunCopyMessageURLMenuTitle",
         u"http://nbbs-a.example.com/nbbin/nb_wrenT_m/neko01/wr_sq=2"_s},
        {"HensyuuBubunCopyMessageBoardNameMenuTitle", u"猫の部屋"_s},
        {"HensyuuBubunCopyMessageForumNameMenuTitle", u"ペット"_s},
    };
    for (const Case& c : cases) {
        // Preset each time, so a command that leaves the clipboard untouched shows up as "stale"
        // and not as the previous case's text.
        QGuiApplication::clipboard()->setText(u"stale"_s);
        trigger(QString::fromLatin1(c.key));
        EXPECT_EQ(clipboard(), c.text) << c.key;
        // Plain text is the clipboard's only content.
        EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList({u"text/plain"_s}))
            << c.key;
    }

    // A value the message lacks copies an empty text.
    select({0});
    QGuiApplication::clipboard()->setText(u"stale"_s);
    trigger(u"HensyuuBubunCopyMessageEMailMenuTitle"_s);
    // Row 0 has no e-mail address: the copy still runs and replaces "stale" with an empty text.
    EXPECT_EQ(clipboard(), QString());
}

TEST_F(Exports, AnAddressWithoutBidCopiesEmptyAndBeepsWhenOpened)
{
    controller->browser().list().changeRecords({0}, [](MessageRecord& record) {
        // The same address without "bid=", so no message address can be built from it.
        record.setCommentURL(u"http://nbbs-a.example.com/nbbin/nb_wrent_do?wr_type=M&wr_psq=1"_s);
    });
    select({0});
    QGuiApplication::clipboard()->setText(u"stale"_s);
    trigger(u"HensyuuBubunCopyMessageURLMenuTitle"_s);
    EXPECT_EQ(clipboard(), QString());

    trigger(u"SousaOpenThisMessageURLByBrowserMenuTitle"_s);
    // Opening the missing address only beeps and asks the browser for nothing.
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_TRUE(urls.urls().isEmpty());

    // With "bid=" the page opens in the browser, without a beep.
    select({2});
    trigger(u"SousaOpenThisMessageURLByBrowserMenuTitle"_s);
    // Still one beep, from the earlier attempt.
    EXPECT_EQ(alerts.beeps(), 1);
    EXPECT_EQ(urls.urls(), QStringList({u"http://nbbs-a.example.com/nbbin/nb_wrenT_m/neko01/wr_sq=3"_s}));

    // With no browser the address is shown, to be copied from the alert.
    urls.setNothingOpens(true);
    trigger(u"SousaOpenThisMessageURLByBrowserMenuTitle"_s);
    ASSERT_EQ(alerts.alerts().size(), 1);
    // The alert carries the address itself.
    EXPECT_EQ(
        alerts.alerts().at(0).message,
        uiText(u"LinkNotOpenedMessage").arg(u"http://nbbs-a.example.com/nbbin/nb_wrenT_m/neko01/wr_sq=3"_s));
}

TEST_F(Exports, MailGoesToThePosterOnlyWithAnAddress)
{
    select({0});
    // Row 0 has no e-mail address, so the command is disabled.
    EXPECT_FALSE(item(u"SousaSendMailToHasshinsyaMenuTitle"_s)->isEnabled());
    select({1});
    trigger(u"SousaSendMailToHasshinsyaMenuTitle"_s);
    EXPECT_EQ(urls.urls(), QStringList({u"mailto:hanako@mail.test"_s}));

    urls.setNothingOpens(true);
    trigger(u"SousaSendMailToHasshinsyaMenuTitle"_s);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().at(0).message,
              uiText(u"LinkNotOpenedMessage").arg(u"mailto:hanako@mail.test"_s));
}

TEST_F(Exports, TextExportWritesTheSelectedMessagesInShiftJis)
{
    const QString path = dir.filePath(u"out.txt"_s);
    // The fake save panel answers the next request with this path.
    saves.queueSave(path);
    select({0, 1});
    trigger(u"FileExportTextMenuTitle"_s);

    ASSERT_EQ(saves.requests().size(), 1);
    const SavePanelRequest& request = saves.requests().first();
    EXPECT_EQ(request.title, u"Text Export"_s);
    EXPECT_EQ(request.requiredFileType, u"txt"_s);
    EXPECT_EQ(request.proposedName, u"題名 1.txt"_s);
    // Shift_JIS comes first in the offered encodings, UTF-8 second.
    EXPECT_EQ(request.encodings, QStringList({u"Shift_JIS"_s, u"UTF-8"_s}));
    // The action block and the comment link are gone; the message's own link stays.
    const QString expected = u"はなこ[TAV00001] \n一通目 \\100\n\n| この発言のURL \n \b\nはなこ[TAV00002] \n"
                             u"second one\n\n| この発言のURL \n \b\n"_s;
    // Each message ends with "\n \b\n"; the expected text is compared in CP932 bytes, and the yen
    // sign turned backslash encodes as the single byte for backslash.
    EXPECT_EQ(readFile(path), encoding::encodeCp932(expected).value())
        << encoding::decodeCp932(readFile(path)).value_or(QString()).toStdString();
    EXPECT_TRUE(alerts.alerts().isEmpty());
}

TEST_F(Exports, AShiftJisExportThatWouldLoseCharactersOffersUtf8)
{
    controller->browser().list().changeRecords({2}, [](MessageRecord& record) {
        // The emoji and the snowman have no CP932 form, which makes the "2 characters" the alert
        // counts.
        record.setContents(u"<p>猫 "_s + QString::fromUcs4(U"\U0001F431") + u" \u2603</p>"_s);
    });
    const QString path = dir.filePath(u"out.txt"_s);
    select({2});

    // Cancel: nothing is written.
    saves.queueSave(path);
    // Other cancels, and nothing is written.
    alerts.queueAnswer(AlertAnswer::Other);
    trigger(u"FileExportTextMenuTitle"_s);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"ExportShiftJisLossAlertTitle"));
    EXPECT_TRUE(alerts.alerts().first().message.contains(u"2 characters"_s))
        << alerts.alerts().first().message.toStdString();
    EXPECT_FALSE(QFile::exists(path));

    // Shift_JIS after all: the two become "?".
    saves.queueSave(path);
    // Alternate keeps Shift_JIS; each of the two characters becomes "?" and the paragraph tags are
    // gone.
    alerts.queueAnswer(AlertAnswer::Alternate);
    trigger(u"FileExportTextMenuTitle"_s);
    EXPECT_EQ(readFile(path), encoding::encodeCp932(u"猫 ? ?\n \b\n"_s).value());

    // UTF-8 keeps them.
    saves.queueSave(path);
    // Default switches to UTF-8, which keeps both characters.
    alerts.queueAnswer(AlertAnswer::Default);
    trigger(u"FileExportTextMenuTitle"_s);
    EXPECT_EQ(readFile(path), (u"猫 "_s + QString::fromUcs4(U"\U0001F431") + u" \u2603\n \b\n"_s).toUtf8());

    // Chosen in the panel: no question.
    alerts.clear();
    // The second argument picks encoding index 1, UTF-8, in the panel, so no loss question is
    // asked.
    saves.queueSave(path, 1);
    trigger(u"FileExportTextMenuTitle"_s);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_EQ(readFile(path), (u"猫 "_s + QString::fromUcs4(U"\U0001F431") + u" \u2603\n \b\n"_s).toUtf8());
}

TEST_F(Exports, AFailedWriteIsReportedAndACancelWritesNothing)
{
    select({0});
    // The folder does not exist, so the write fails and an alert names the path.
    saves.queueSave(dir.filePath(u"no such folder/out.txt"_s));
    trigger(u"FileExportTextMenuTitle"_s);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"ExportWriteErrorAlertTitle"));
    EXPECT_TRUE(alerts.alerts().first().message.contains(u"no such folder"_s));

    alerts.clear();
    // A cancelled save panel leaves no file and no alert.
    saves.queueCancel();
    trigger(u"FileExportHTMLMenuTitle"_s);
    EXPECT_TRUE(alerts.alerts().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList({u"*.html"_s}, QDir::Files), QStringList());
}

TEST_F(Exports, AllUnreadExportKeepsTheMessagesUnread)
{
    const QString path = dir.filePath(u"unread.txt"_s);
    saves.queueSave(path);
    // Needs no selection; the proposed name is fixed instead of a message title.
    trigger(u"FileExportAllMidokuTextMenuTitle"_s);
    ASSERT_EQ(saves.requests().size(), 1);
    EXPECT_EQ(saves.requests().first().proposedName, u"UnreadMessage.txt"_s);
    const QString text = encoding::decodeCp932(readFile(path)).value_or(QString());
    EXPECT_TRUE(text.startsWith(u"neko01:title of neko01\n \b\nはなこ[TAV00001]"_s)) << text.toStdString();
    // Four separators: one after the board line "neko01:title of neko01" and one after each of the
    // three messages.
    EXPECT_EQ(text.count(u"\n \b\n"_s), 4);
    // Exporting the unread messages does not mark them read.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(controller->browser().list().recordAt(row).isUnread()) << row;
}

TEST_F(Exports, HtmlAndRichTextExports)
{
    // Rows 0 and 2, so message 2's "second" must be absent from the page.
    select({0, 2});
    const QString html = dir.filePath(u"page.html"_s);
    saves.queueSave(html);
    trigger(u"FileExportHTMLMenuTitle"_s);
    ASSERT_EQ(saves.requests().size(), 1);
    EXPECT_EQ(saves.requests().last().title, u"HTML Export"_s);
    EXPECT_EQ(saves.requests().last().proposedName, u"neko01.html"_s);
    const QString page = encoding::decodeCp932(readFile(html)).value_or(QString());
    // The page is written in Shift_JIS and says so in its charset.
    EXPECT_TRUE(page.contains(u"charset=Shift_JIS"_s));
    EXPECT_TRUE(page.contains(u"<title>title of neko01</title>"_s));
    EXPECT_TRUE(page.contains(u"一通目 \\100"_s));
    EXPECT_TRUE(page.contains(u"この発言にコメントする"_s)) << "the HTML keeps the stored markup";
    EXPECT_FALSE(page.contains(u"second"_s));

    const QString odt = dir.filePath(u"message.odt"_s);
    saves.queueSave(odt);
    trigger(u"FileExportRTFDMenuTitle"_s);
    EXPECT_EQ(saves.requests().last().title, u"Rich Text Export"_s);
    // The rich text export proposes the title of message 3, the last selected row, while the text
    // export proposed message 1's.
    EXPECT_EQ(saves.requests().last().proposedName, u"題名 3.odt"_s);
    // No encoding choice is offered for the rich text file.
    EXPECT_TRUE(saves.requests().last().encodings.isEmpty());
    const QByteArray document = readFile(odt);
    EXPECT_TRUE(document.startsWith("PK")) << "an OpenDocument file is a zip archive";
    EXPECT_TRUE(document.contains("application/vnd.oasis.opendocument.text"));
}

TEST_F(Exports, TheAddressBookGetsThePosterWithTheMemberIDAsAddress)
{
    select({0});
    ASSERT_TRUE(item(u"SousaAddAddressBookMenuTitle"_s));
    trigger(u"SousaAddAddressBookMenuTitle"_s);
    ASSERT_EQ(addressBook.people().size(), 1);
    // The poster's member ID with "@example.com" serves as the address, and the group is the
    // board's "neko01:title of neko01".
    EXPECT_EQ(addressBook.people().first(),
              (AddressBookPerson{u"はなこ"_s, u"TAV00001@example.com"_s, u"neko01:title of neko01"_s}));

    trigger(u"WindowAddressBookMenuTitle"_s);
    EXPECT_EQ(addressBook.openings(), 1);

    // A card that cannot be saved is reported.
    addressBook.setRefuse(true);
    // A refused card is logged and shown in one alert.
    trigger(u"SousaAddAddressBookMenuTitle"_s);
    EXPECT_TRUE(log.lines().contains(u"Fail to add AddressBook"_s));
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().first().title, uiText(u"AddressBookErrorAlertTitle"));
}

// TavrelLite: the same windows with the variant switch on.
class LiteExports : public Exports
{
protected:
    void SetUp() override
    {
        // The switch is set before the base SetUp, so the controller starts and builds its menus
        // as the Lite variant.
        setLiteVariant(true);
        Exports::SetUp();
    }
    // The switch is turned back off for the tests that follow.
    void TearDown() override { setLiteVariant(false); }
};

TEST_F(LiteExports, HasNoAddressBook)
{
    ASSERT_TRUE(isLiteVariant());
    EXPECT_EQ(item(u"SousaAddAddressBookMenuTitle"_s), nullptr);
    EXPECT_EQ(item(u"WindowAddressBookMenuTitle"_s), nullptr);
    // The commands do nothing even when called, although an address book was handed over.
    select({0});
    // Called directly since the menus offer no item for them; both return without touching the
    // address book.
    controller->exports().addAddressBookThisMessage();
    controller->exports().openAddressBookFromTavrel();
    EXPECT_TRUE(addressBook.people().isEmpty());
    EXPECT_EQ(addressBook.openings(), 0);
    EXPECT_FALSE(controller->exports().isAddressBookAvailable());
    // Everything else is there.
    EXPECT_TRUE(item(u"FileExportTextMenuTitle"_s));
    EXPECT_TRUE(item(u"SousaOpenThisMessageURLByBrowserMenuTitle"_s));
}

} // namespace
} // namespace tavrel::test
