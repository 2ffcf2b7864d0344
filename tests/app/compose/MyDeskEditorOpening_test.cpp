// Opening a MyDesk message editor without its window: the recipient of a new message.

#include "app/compose/MyDeskEditorOpening.h"
#include "store/MessageRecord.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;

namespace {

// The time suffix 0305070809 in the target comes from this clock.
const QDateTime kNow(QDate(2004, 3, 5), QTime(7, 8, 9));

} // namespace

// For a board message, the recipient's ID is the bracketed text in the span with class "id", and
// the name is the record's name. Without the marker only the ID is left empty, and with no record
// both are empty. The target is "message." plus the time suffix.
TEST(MyDeskEditorOpening, RecipientFromTheSelectedMessage)
{
    MessageRecord r;
    r.setName(u"Hanako"_s);
    r.setContents(u"<p>text</p><span class=\"id\">[ABC01234]</span>"_s);
    MyDeskEditorContents c = MyDeskEditorOpening::newMessage(&r, MessageSource::Board, kNow, u"/d/Post"_s);
    EXPECT_EQ(c.message.toid, u"ABC01234"_s);
    EXPECT_EQ(c.message.toname, u"Hanako"_s);
    EXPECT_EQ(c.paths.target, u"/d/Post/message.0305070809"_s);
    EXPECT_TRUE(c.paths.source.isEmpty());

    r.setContents(u"<p>no marker</p>"_s);
    c = MyDeskEditorOpening::newMessage(&r, MessageSource::Board, kNow, u"/d/Post"_s);
    EXPECT_TRUE(c.message.toid.isEmpty());
    EXPECT_EQ(c.message.toname, u"Hanako"_s);
    c = MyDeskEditorOpening::newMessage(nullptr, MessageSource::Board, kNow, u"/d/Post"_s);
    EXPECT_TRUE(c.message.toid.isEmpty());
    EXPECT_TRUE(c.message.toname.isEmpty());
}
