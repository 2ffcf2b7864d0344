// The MyDesk message pages of a run are listed among the pages to cut before they are fetched
// (the service marks a message read then), under numbers that no page waiting in Tmp has.

#include "FakeTransfers.h"
#include "RunFixture.h"
#include "comm/FolderCleaning.h"
#include "store/UncutPages.h"
#include "support/BoardLogLists.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kUnread = 3;

class MyDeskPageListingTest : public ::testing::Test
{
protected:
    MyDeskPageListingTest()
        : f(transfers)
    {
        CommunicationSettings settings;
        settings.isMyDeskMessageAccess = true;
        f.writeSettings(u"mydesk"_s, settings);
    }

    QString tmp() const { return f.m_dataFolder.tmpPath(); }

    // The inbox lists kUnread unread messages and one read; each message page is written
    // where curl would write it, and whether it was listed by then is noted.
    void serveInbox(std::function<void()> afterInbox = {})
    {
        transfers.setResponder([this, afterInbox](const TransferRequest& request) -> std::optional<int> {
            const QString url = request.url();
            if (url.contains(u"/inbox.go"_s)) {
                QString page = u"<html><body><table>\n"_s;
                for (int id = kUnread; id >= 1; --id)
                    page += u"<tr><td>"_s + f.m_configuration.messageInboxMidokuIMGTag() +
                            u" alt=\"u\"></td><td><a href=\"view.go?id="_s + QString::number(id) +
                            u"\">t</a></td></tr>\n"_s;
                // A message read before ends the scan at this page.
                page += u"<tr><td>"_s + f.m_configuration.messageInboxKidokuIMGTag() +
                        u" alt=\"r\"></td><td><a href=\"view.go?id=99\">t</a></td></tr>\n"_s;
                writePage(request.outputPath(), page + u"</table></body></html>"_s);
                if (afterInbox)
                    afterInbox();
            } else if (url.contains(u"/view.go"_s)) {
                writePage(request.outputPath(), u"<html><body>message</body></html>"_s);
                const QString name = request.value(u"-o"_s).value_or(QString());
                saved.append(name);
                if (UncutPages(tmp()).names().contains(name))
                    listedWhenSaved.append(name);
            }
            return 0;
        });
    }

    static void writePage(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toLatin1());
    }

    FakeTransferFactory transfers;
    RunFixture f;
    QStringList saved;
    QStringList listedWhenSaved;
};

} // namespace

TEST_F(MyDeskPageListingTest, EachPageIsListedBeforeItIsFetchedAndNoWaitingPageIsReplaced)
{
    const struct
    {
        const char* name;
        QStringList waiting; // pages an earlier run left to cut
        QStringList saved;
    } cases[] = {
        {"nothing waits", {}, {u"message.0"_s, u"message.1"_s, u"message.2"_s}},
        {"pages of an earlier run wait",
         {u"message.0"_s, u"message.4"_s, u"bd1.1"_s},
         {u"message.5"_s, u"message.6"_s, u"message.7"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(tmp()).removeRecursively();
        QDir().mkpath(tmp());
        for (const QString& name : c.waiting)
            writePage(tmp() + u'/' + name, u"waiting "_s + name);
        ASSERT_TRUE(UncutPages(tmp()).write(c.waiting));
        saved.clear();
        listedWhenSaved.clear();
        serveInbox();

        ASSERT_EQ(f.run(u"mydesk"_s, &CommunicationRun::tsuushinJushin), true);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(listedWhenSaved, c.saved);
        for (const QString& name : c.waiting)
            EXPECT_EQ(readFile(tmp() + u'/' + name), u"waiting "_s.toLatin1() + name.toLatin1());
        // Killed before any cut: the next start finds every page listed and keeps it.
        EXPECT_EQ(UncutPages(tmp()).names(), c.waiting + c.saved);
        emptyTmpFolder(tmp());
        QStringList all = c.waiting + c.saved;
        all.sort();
        EXPECT_EQ(fileNames(tmp()), all);
    }
}

TEST_F(MyDeskPageListingTest, APageThatCannotBeListedIsNotFetchedAndTheFailureSaysWhy)
{
    // The list cannot be written: a folder stands where its file goes.
    serveInbox([this] { ASSERT_TRUE(QDir().mkpath(tmp() + u'/' + UncutPages::listFileName.toString())); });

    f.run(u"mydesk"_s, &CommunicationRun::tsuushinJushin);

    EXPECT_EQ(saved, QStringList());
    EXPECT_TRUE(transfers.urls().filter(u"/view.go"_s).isEmpty())
        << transfers.urls().join(u' ').toStdString();
    // The run still logs out.
    EXPECT_FALSE(transfers.urls().filter(u"/logout"_s).isEmpty())
        << transfers.urls().join(u' ').toStdString();
    const QString step = uiText(u"TsushinStepMyDeskMessage").arg(1).arg(kUnread);
    const QString reasonStart = uiText(u"MyDeskPageNotListedReason").section(u'%', 0, 0);
    const QStringList lines = f.m_log.lines().filter(step);
    ASSERT_EQ(lines.size(), 1) << f.m_log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(lines.first().contains(reasonStart)) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(UncutPages::listFileName)) << lines.first().toStdString();
}
