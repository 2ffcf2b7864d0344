// The person added for a message's poster, the vCard that stores it, and the folder of cards.

#include "app/export/AddressBookRecord.h"
#include "platform/FakeUrlOpener.h"
#include "platform/system/VCard.h"
#include "platform/system/VCardFolderAddressBook.h"
#include "store/MessageRecord.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using namespace Qt::StringLiterals;

namespace {

// A null argument leaves that field unset while an empty string still sets it, which the empty
// e-mail case depends on.
MessageRecord poster(const QString& name, const QString& email, const QString& contents)
{
    MessageRecord record;
    if (!name.isNull())
        record.setName(name);
    if (!email.isNull())
        record.setEMail(email);
    if (!contents.isNull())
        record.setContents(contents);
    return record;
}

// The logical lines of a card: folds undone, line ends removed.
QStringList unfolded(const QByteArray& card)
{
    QByteArray joined = card;
    // A CRLF followed by one space marks a fold, so removing those three bytes rejoins each
    // logical line before splitting on the CRLFs that remain.
    joined.replace("\r\n ", "");
    QStringList lines = QString::fromUtf8(joined).split(u"\r\n"_s);
    // Every card line ends in CRLF, so the split leaves one empty last item.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST(AddressBookRecord, EMailFromTheMessageOrElseFromTheMemberIDAndTheServiceDomain)
{
    const QString id = u"<!-- NN B -->花子<!-- NN E --> <span class=\"id\">[TAV00042]</span>"_s;
    struct Case
    {
        const char* name;
        MessageRecord record;
        AddressBookPerson expected;
    };
    const QList<Case> cases = {
        {"e-mail given",
         poster(u"花子"_s, u"h@mail.test"_s, id),
         {u"花子"_s, u"h@mail.test"_s, u"cat:Cats"_s}},
        {"member ID",
         poster(u"花子"_s, QString(), id),
         {u"花子"_s, u"TAV00042@example.com"_s, u"cat:Cats"_s}},
        {"empty e-mail, member ID",
         poster(u"花子"_s, u""_s, id),
         {u"花子"_s, u"TAV00042@example.com"_s, u"cat:Cats"_s}},
        {"neither", poster(u"花子"_s, QString(), u"<p>no id</p>"_s), {u"花子"_s, QString(), u"cat:Cats"_s}},
        {"no contents", poster(QString(), QString(), QString()), {QString(), QString(), u"cat:Cats"_s}},
        {"an ID that is not a plain one",
         poster(u"x"_s, QString(), u"<span class=\"id\">[a b@c]</span>"_s),
         {u"x"_s, QString(), u"cat:Cats"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressBookRecord::person(c.record, u"example.com"_s, u"cat:Cats"_s), c.expected) << c.name;
}

TEST(VCard, TextValuesAreEscaped)
{
    // A backslash is doubled, comma and semicolon get a backslash, and LF, CRLF and CR each become
    // backslash-n, the CRLF as one escape rather than two; the tab stays as it is.
    EXPECT_EQ(VCard::escapeText(u"a\\b,c;d\ne\r\nf\rg\th"_s), u"a\\\\b\\,c\\;d\\ne\\nf\\ng\th"_s);
    // Control characters and halves of surrogate pairs cannot be written.
    EXPECT_EQ(VCard::escapeText(
                  QString(u"x\u0000\u0007y"_s + QChar(0xD800) + u"z"_s + QString::fromUcs4(U"\U0001F431"))),
              u"xyz"_s + QString::fromUcs4(U"\U0001F431"));
}

TEST(VCard, LongLinesAreFoldedAt75OctetsWithoutSplittingACharacter)
{
    struct Case
    {
        const char* name;
        QString value;
    };
    // 200 ASCII letters fold more than once; 70 letters plus the five-byte prefix is exactly 75
    // and must stay one line; U+732B takes three UTF-8 bytes; the two ASCII letters put each
    // four-byte emoji off a four-byte boundary, so a cut at a fixed count would land inside one.
    const QList<Case> cases = {
        {"ASCII", QString(200, u'x')},
        {"exactly 75 octets", QString(70, u'y')}, // "NOTE:" makes 75
        {"three-octet characters", QString(90, QChar(0x732B))},
        {"four-octet characters after an odd start", u"ab"_s + QString::fromUcs4(U"\U0001F431").repeated(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray line = "NOTE:" + c.value.toUtf8();
        const QByteArray folded = VCard::foldLine(line);
        ASSERT_TRUE(folded.endsWith("\r\n"));
        // Dropping the last CRLF and splitting on LF gives each physical line; all but the last
        // still end in CR.
        const QList<QByteArray> physical = folded.chopped(2).split('\n');
        for (qsizetype i = 0; i < physical.size(); ++i) {
            QByteArray part = physical[i];
            if (i + 1 < physical.size()) {
                ASSERT_TRUE(part.endsWith('\r'));
                part.chop(1);
            }
            // The limit includes the leading space of a continuation line, since part still holds
            // it.
            EXPECT_LE(part.size(), 75) << i;
            if (i > 0) {
                EXPECT_TRUE(part.startsWith(' ')) << i;
            }
            // Every piece is whole UTF-8 by itself.
            EXPECT_EQ(QString::fromUtf8(part).toUtf8(), part) << i;
            EXPECT_FALSE(QString::fromUtf8(part).contains(QChar::ReplacementCharacter)) << i;
        }
        // A line is folded only when it is longer than 75 bytes.
        EXPECT_EQ(physical.size() == 1, line.size() <= 75);
        QByteArray joined = folded;
        joined.replace("\r\n ", "");
        // Removing every CRLF-space rebuilds the line and its closing CRLF, so folding adds no
        // other bytes.
        EXPECT_EQ(joined, line + "\r\n");
    }
}

TEST(VCard, APersonCard)
{
    // The semicolon of the name and the comma of the note are escaped; N puts the whole name in
    // the first of its five parts, and the UID is the one passed in.
    const QByteArray card = VCard::person({u"山田; 太郎"_s, u"t@example.com"_s, u"neko01:猫, 犬"_s},
                                          u"urn:uuid:1b4e28ba-2fa1-11d2-883f-0016d3cca427"_s);
    EXPECT_EQ(unfolded(card),
              QStringList({u"BEGIN:VCARD"_s, u"VERSION:4.0"_s,
                           u"UID:urn:uuid:1b4e28ba-2fa1-11d2-883f-0016d3cca427"_s, u"FN:山田\\; 太郎"_s,
                           u"N:山田\\; 太郎;;;;"_s, u"EMAIL;TYPE=home:t@example.com"_s,
                           u"NOTE:neko01:猫\\, 犬"_s, u"END:VCARD"_s}));
    // A person known only by the address is shown by it.
    EXPECT_TRUE(unfolded(VCard::person({QString(), u"a@b.test"_s, QString()}, u"urn:uuid:x"_s))
                    .contains(u"FN:a@b.test"_s));
}

TEST(VCardFolderAddressBook, EachPersonIsOneCardNamedByItsIdentifierNeverByTheName)
{
    TempDir dir;
    FakeUrlOpener urls;
    const QString folder = dir.filePath(u"share/tavrel/contacts"_s);
    VCardFolderAddressBook book(folder, urls);
    QString error;
    // Both names would reach outside the folder if used as file names; the checks below show each
    // card is named by its UUID instead.
    ASSERT_TRUE(book.addPerson({u"../../evil"_s, u"a@b.test"_s, u"n"_s}, &error)) << error.toStdString();
    ASSERT_TRUE(book.addPerson({u"/etc/passwd"_s, QString(), QString()}, &error)) << error.toStdString();

    // Only the two cards, with names of the identifiers they hold; nothing outside the folder.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed too, so a card written under a dot name would still be counted.
    ASSERT_EQ(names.size(), 2);
    const QRegularExpression uuidName(
        u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.vcf$"_s);
    for (const QString& name : names) {
        EXPECT_TRUE(uuidName.match(name).hasMatch()) << name.toStdString();
        const QStringList lines = unfolded(readFile(QDir(folder).filePath(name)));
        // chopped(4) drops .vcf, leaving the UUID that the card's UID has to carry.
        EXPECT_TRUE(lines.contains(u"UID:urn:uuid:"_s + name.chopped(4))) << name.toStdString();
    }
    // Only share sits at the top of the temporary directory, so neither name created anything
    // beside the folder's path.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({u"share"_s}));

    EXPECT_TRUE(book.openAddressBook());
    // Opening the book hands the folder to the URL opener as a fully encoded file URL.
    EXPECT_EQ(urls.urls(), QStringList({QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)}));
}

TEST(VCardFolderAddressBook, AFolderThatCannotBeMadeIsReported)
{
    TempDir dir;
    FakeUrlOpener urls;
    // A regular file stands where a parent folder of the book would have to be, so the folder
    // cannot be made.
    const QString blocker = dir.writeFile(u"contacts"_s, "a file, not a folder");
    VCardFolderAddressBook book(blocker + u"/inner"_s, urls);
    QString error;
    EXPECT_FALSE(book.addPerson({u"x"_s, QString(), QString()}, &error));
    // The error message names the blocking path.
    EXPECT_TRUE(error.contains(blocker)) << error.toStdString();
    EXPECT_FALSE(book.openAddressBook());
    // When the folder is missing, openAddressBook fails without asking the opener for anything.
    EXPECT_TRUE(urls.urls().isEmpty());
}
