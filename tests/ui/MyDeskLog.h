#pragma once

// The MyDesk log of a data folder as a patrol leaves it: the log cutter's cut of the MyDesk
// message page fixture (three messages from two senders over two days, from 田中 ABC01234
// first), titled as the service titles its MyDesk pages.

#include "logcutter/LogCutter.h"
#include "store/BoardLogFile.h"
#include "store/DataFolder.h"
#include "store/ServiceConfiguration.h"
#include "support/TempDir.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tavrel::test {

inline constexpr QStringView kMyDeskLogTitle = u"@nifty：マイデスク：メッセージ：受信メッセージ";

// Writes Warehouse/message of the data folder at `data`; its path.
inline QString writeMyDeskLog(const QString& data)
{
    const QString path = DataFolder(data).warehousePath() + QStringLiteral("/message");
    LogCutter cutter(path, fixturePath(QStringLiteral("pages/mydesk.html")), ServiceConfiguration());
    cutter.setNow(QDateTime(QDate(2004, 5, 14), QTime(9, 0)));
    const LogCutterResult result = cutter.run();
    EXPECT_EQ(result.exitStatus, 0) << result.errorLines.join(u'\n').toStdString();

    QString error;
    std::optional<BoardLogFile> file = BoardLogFile::read(path, &error);
    EXPECT_TRUE(file) << error.toStdString();
    if (!file)
        return path;
    file->header().setKaigishitsuName(kMyDeskLogTitle.toString());
    EXPECT_TRUE(file->write(path, &error)) << error.toStdString();
    return path;
}

} // namespace tavrel::test
