// Links in a message's text and the alerts that show an address: a link goes to the
// desktop's handler, and when none takes it the address is shown to be copied.

#include "platform/desktop/DesktopAlertPanel.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "ui/ControllerFixture.h"
#include "ui/browse/MessageTextView.h"
#include "ui/browse/TavrelWindow.h"
#include "uitexts/UiTexts.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace tavrel::test {
namespace {

class Links : public ControllerFixture
{
protected:
    void SetUp() override
    {
        makeDataFolder();
        ASSERT_TRUE(start());
    }
    void click(const QString& url)
    {
        emit controller->window().hatsugenNaiyouTextView()->anchorClicked(QUrl(url));
    }
};

TEST_F(Links, AWebOrMailLinkGoesToTheDesktopAndOneNobodyOpensIsShownToBeCopied)
{
    const QString page = QStringLiteral("https://example.org/neko/page?id=1&x=%E3%81%82");
    click(page);
    click(QStringLiteral("mailto:tarou@example.jp"));
    EXPECT_EQ(urls.urls(), QStringList({page, QStringLiteral("mailto:tarou@example.jp")}));
    EXPECT_TRUE(alerts.alerts().isEmpty());

    // Links that are no web or mail address stay inside.
    click(QStringLiteral("file:///etc/passwd"));
    click(QStringLiteral("javascript:alert(1)"));
    EXPECT_EQ(urls.urls().size(), 2);

    urls.setNothingOpens(true);
    click(page);
    ASSERT_EQ(alerts.alerts().size(), 1);
    EXPECT_EQ(alerts.alerts().at(0).title, uiText(u"LinkNotOpenedTitle"));
    EXPECT_EQ(alerts.alerts().at(0).message, uiText(u"LinkNotOpenedMessage").arg(page));
}

// The desktop's alert: its texts are plain and can be selected to copy an address or a
// reason.
TEST(DesktopAlertPanel, TheMessageIsPlainSelectableText)
{
    DesktopAlertPanel panel;
    QString shownMessage;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextInteractionFlags flags;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        ASSERT_NE(label, nullptr);
        shownMessage = label->text();
        format = label->textFormat();
        flags = label->textInteractionFlags();
        box->accept();
    });
    const QString message = QStringLiteral("Copy this: https://example.org/<b>bold</b>?a=1&b=2");
    panel.runAlert({QStringLiteral("Title"), message, {QStringLiteral("OK")}});
    EXPECT_EQ(shownMessage, message);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByMouse));
}

// xdg-open answers at once when nothing handles an address; the opener reports it.
TEST(DesktopUrlOpener, ReportsAnXdgOpenThatFindsNoHandler)
{
    TempDir dir;
    const QByteArray oldPath = qgetenv("PATH");
    const struct
    {
        const char* script;
        bool opened;
    } cases[] = {
        {"#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/asked\"\nexit 0\n", true},
        {"#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/asked\"\nexit 3\n", false},
        // A browser run in the foreground keeps xdg-open running: that counts as opened.
        {"#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/asked\"\nexec sleep 3\n", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const QString bin = dir.makeDir(QStringLiteral("bin%1").arg(++n));
        const QString script = bin + QStringLiteral("/xdg-open");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.toLocal8Bit() + ':' + oldPath);
        DesktopUrlOpener opener;
        EXPECT_EQ(opener.openUrl(QStringLiteral("https://example.org/a b")), c.opened);
        QFile asked(bin + QStringLiteral("/asked"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked.exists(); }, 5000));
        ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
        EXPECT_EQ(asked.readAll().trimmed(), QByteArray("https://example.org/a%20b"));
    }
    qputenv("PATH", oldPath);
}

} // namespace
} // namespace tavrel::test
