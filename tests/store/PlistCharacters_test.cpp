// Which characters a property list of ours may hold, and that every text comes back exactly.

#include "PlistTestSupport.h"
#include "store/AppendableBoardLog.h"
#include "store/BoardLogFile.h"
#include "store/PropertyList.h"
#include "store/Utf8Check.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace Qt::StringLiterals;
using tavrel::test::TempDir;

namespace {

// The characters of XML 1.0 ("Char"): tab, line feed, carriage return, U+0020 to U+D7FF,
// U+E000 to U+FFFD and the planes above.
bool isXmlChar(char32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The first character of a written file that XML forbids, raw or as a reference; -1 if none.
qsizetype firstNonXmlChar(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        if (!isXmlChar(c))
            return i;
        if (text[i] == u'&' && text.sliced(i).startsWith(u"&#")) {
            const qsizetype semicolon = text.indexOf(u';', i);
            const QStringView number = QStringView(text).sliced(i + 2, semicolon - i - 2);
            bool ok = false;
            const uint value =
                number.startsWith(u'x') ? number.sliced(1).toUInt(&ok, 16) : number.toUInt(&ok);
            if (!ok || !isXmlChar(value))
                return i;
        }
    }
    return -1;
}

// The file read by Python's plistlib, as JSON; an error text instead when it refuses it.
QJsonDocument plistlibRendering(const QString& path, QString* error)
{
    QProcess python;
    python.start(u"python3"_s, {u"-c"_s,
                                u"import plistlib, sys, json\n"
                                "print(json.dumps(plistlib.load(open(sys.argv[1], 'rb'))))\n"_s,
                                path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput());
}

bool hasPython()
{
    return !QStandardPaths::findExecutable(u"python3"_s).isEmpty();
}

QString withCharacter(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

MessageRecord recordWith(const QString& number, const QString& contents)
{
    MessageRecord record;
    record.setNumber(number);
    record.setTitle(u"title "_s + number);
    record.setContents(contents);
    record.setDontRead(u"YES"_s);
    return record;
}

} // namespace

TEST(PlistCharacters, WrittenFilesHoldOnlyXmlCharactersAndLoadInPlistlib)
{
    // Every character XML forbids, at the start, in the middle and at the end of a value,
    // and in a key: it becomes U+FFFD, and the rest stays.
    QList<char32_t> forbidden;
    for (char32_t c = 0; c < 0x20; ++c) {
        if (c != 0x09 && c != 0x0A && c != 0x0D)
            forbidden.append(c);
    }
    forbidden.append({0xFFFE, 0xFFFF});
    const QString replacement = u"\uFFFD"_s;
    PlistDict written;
    PlistDict expected;
    for (const char32_t c : forbidden) {
        const QString hex = QString::number(uint(c), 16);
        const QString bad = withCharacter(c);
        written.insert(u"start "_s + hex, QString(bad + u"ab"_s));
        expected.insert(u"start "_s + hex, QString(replacement + u"ab"_s));
        written.insert(u"middle "_s + hex, QString(u"a"_s + bad + u"b"_s));
        expected.insert(u"middle "_s + hex, QString(u"a"_s + replacement + u"b"_s));
        written.insert(u"end "_s + hex, QString(u"ab"_s + bad));
        expected.insert(u"end "_s + hex, QString(u"ab"_s + replacement));
        written.insert(u"key "_s + bad + hex, PlistArray{bad});
        expected.insert(u"key "_s + replacement + hex, PlistArray{replacement});
    }
    // What XML allows stays as it is; a lone surrogate has no UTF-8 form at all.
    const QString allowed = u"tab\t lf\n cr\r del\x7f nel\u0085 \uFFFD \uFEFF \U0010FFFF \uD7FF\uE000"_s;
    written.insert(u"allowed"_s, allowed);
    expected.insert(u"allowed"_s, allowed);
    written.insert(u"lone surrogate"_s, QString(u"a"_s + QChar(0xD800) + u"b"_s));
    expected.insert(u"lone surrogate"_s, u"a\uFFFDb"_s);

    TempDir dir;
    const QString path = dir.filePath(u"texts.plist"_s);
    ASSERT_TRUE(PropertyList::writeFile(path, written));
    const QByteArray bytes = test::readFile(path);
    EXPECT_EQ(firstNonXmlChar(bytes), -1) << bytes.constData();
    QString error;
    const std::optional<PlistDict> back = PropertyList::readDictionaryFile(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(*back, expected);

    if (!hasPython())
        GTEST_SKIP() << "python3 is not installed";
    const QJsonDocument json = plistlibRendering(path, &error);
    ASSERT_TRUE(json.isObject()) << error.toStdString();
    EXPECT_EQ(json[u"allowed"].toString(), allowed);
    EXPECT_EQ(json[u"middle 1"].toString(), u"a\uFFFDb"_s);
    EXPECT_EQ(json[u"end ffff"].toString(), u"ab\uFFFD"_s);
}

TEST(PlistCharacters, KeysThatDifferOnlyByCharactersXmlForbidsNeverMerge)
{
    // A key with a character XML cannot hold next to the key it would become without that
    // character: both survive a writing and a reading, each where it was.
    struct Case
    {
        const char* name;
        QString odd;
        QString plain;
        QString oddAsWritten;
    };
    const Case cases[] = {
        {"U+FFFF inside", u"Junkai\uFFFFArray"_s, u"JunkaiArray"_s, u"Junkai\uFFFDArray"_s},
        {"U+FFFF at the end", u"Title\uFFFF"_s, u"Title"_s, u"Title\uFFFD"_s},
        {"U+FFFE at the start", u"\uFFFETitle"_s, u"Title"_s, u"\uFFFDTitle"_s},
        {"two controls",
         u"ctl\x01\x02"
         u"end"_s,
         u"ctlend"_s, u"ctl\uFFFD\uFFFDend"_s},
        {"NUL", QString(u"Board"_s + QChar(0) + u"Name"_s), u"BoardName"_s, u"Board\uFFFDName"_s},
        {"lone surrogate", QString(u"Post"_s + QChar(0xDC00) + u"URL"_s), u"PostURL"_s, u"Post\uFFFDURL"_s},
    };
    TempDir dir;
    const QString path = dir.filePath(u"keys.plist"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The odd key first: it must not take the plain key's value, nor give up its own.
        const PlistDict written{{c.odd, PlistArray{u"odd"_s}}, {c.plain, PlistArray{u"plain"_s}}};
        ASSERT_TRUE(PropertyList::writeFile(path, written));
        QString error;
        std::optional<PlistDict> back = PropertyList::readDictionaryFile(path, &error);
        ASSERT_TRUE(back) << error.toStdString();
        const PlistDict expected{{c.oddAsWritten, PlistArray{u"odd"_s}}, {c.plain, PlistArray{u"plain"_s}}};
        EXPECT_EQ(*back, expected);
        // A second round changes nothing.
        ASSERT_TRUE(PropertyList::writeFile(path, *back));
        back = PropertyList::readDictionaryFile(path, &error);
        ASSERT_TRUE(back) << error.toStdString();
        EXPECT_EQ(*back, expected);
    }
}

TEST(PlistCharacters, ABoardLogWithRawControlCharactersIsWrittenCleanWhenAppendedTo)
{
    // An older file with raw control characters in a record: the fast appending path must
    // not copy them into the new file.
    BoardLogFile old;
    old.header() = BoardLogHeader::newFileHeader();
    old.body().append(recordWith(u"1"_s, u"before@@after\x1b[0m"_s));
    old.body().append(recordWith(u"2"_s, u"second"_s));
    QByteArray bytes = old.serialize();
    bytes.replace("@@", "\x01\x0b\x1f\xef\xbf\xbe");
    TempDir dir;
    const QString path = dir.writeFile(u"B100"_s, bytes);

    std::optional<AppendableBoardLog> log = AppendableBoardLog::read(path);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->recordCount(), 2);
    log->file().body().append(recordWith(u"3"_s, u"new"_s));
    QString error;
    ASSERT_TRUE(log->write(path, &error)) << error.toStdString();

    const QByteArray written = test::readFile(path);
    EXPECT_EQ(firstNonXmlChar(written), -1) << written.constData();
    const std::optional<BoardLogFile> back = BoardLogFile::read(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    ASSERT_EQ(back->body().size(), 3);
    EXPECT_EQ(back->body()[0].contents(), u"before\uFFFD\uFFFD\uFFFD\uFFFDafter\uFFFD[0m"_s);
    EXPECT_EQ(back->body()[2].contents(), u"new"_s);

    if (!hasPython())
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(plistlibRendering(path, &error).isObject()) << error.toStdString();
}

TEST(PlistCharacters, AKeyIsReadAsItWillBeWrittenWithU_FFFDForWhatXmlForbids)
{
    // An unknown key "Board\bName" must not come back as the known key "BoardName" at any
    // reading: the characters XML cannot hold, raw or as references, read as U+FFFD at once, so
    // that what is read is what is written, and a second round changes nothing.
    BoardLogFile file;
    file.header() = BoardLogHeader::newFileHeader();
    file.header().setBoardName(u"real"_s);
    file.body().append(recordWith(u"1"_s, u"text"_s));
    QByteArray bytes = file.serialize();
    const QByteArray extra = "\t\t<key>Board\x08Name\x1f</key>\n\t\t<string>neko</string>\n"
                             "\t\t<key>Ti&#x1;tle</key>\n\t\t<string>x</string>\n"
                             "\t\t<key>Post\xef\xbf\xbfURL</key>\n\t\t<string>y</string>\n"
                             "\t\t<key>Forum&#xFFFE;ID</key>\n\t\t<string>z</string>\n";
    const QByteArray headerStart = "<key>Header</key>\n\t<dict>\n";
    const qsizetype at = bytes.indexOf(headerStart);
    ASSERT_GT(at, 0);
    bytes.insert(at + headerStart.size(), extra);

    QString error;
    const std::optional<BoardLogFile> read = BoardLogFile::parse(bytes, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->header().boardName(), u"real"_s);
    EXPECT_EQ(read->header().postURL(), QString());
    EXPECT_EQ(read->header().forumID(), QString());
    EXPECT_EQ(read->header().otherKeys().keys(), (QStringList{u"Board\uFFFDName\uFFFD"_s, u"Ti\uFFFDtle"_s,
                                                              u"Post\uFFFDURL"_s, u"Forum\uFFFDID"_s}));
    const QByteArray written = read->serialize();
    const std::optional<BoardLogFile> again = BoardLogFile::parse(written, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->header(), read->header());
    EXPECT_EQ(again->serialize(), written);

    const std::optional<PlistValue> value = PropertyList::parse(bytes, &error);
    ASSERT_TRUE(value) << error.toStdString();
    const PlistDict header = value->toDict().value(u"Header").toDict();
    EXPECT_EQ(header.string(u"Board\uFFFDName\uFFFD"), u"neko"_s);
    EXPECT_EQ(header.string(u"BoardName"), u"real"_s);
    const QByteArray plist = PropertyList::serialize(*value);
    EXPECT_EQ(PropertyList::serialize(*PropertyList::parse(plist, &error)), plist);
}

TEST(PlistCharacters, AByteOrderMarkIsTextWhereverItStands)
{
    const QString mark = u"\uFEFF"_s;
    const QStringList texts{
        mark + u"abc"_s, u"ab"_s + mark + u"c"_s, u"abc"_s + mark, mark + mark + u"会議室"_s, mark,
        mark + u"YES"_s};
    TempDir dir;
    const QString path = dir.filePath(u"marks.plist"_s);
    const QString boardPath = dir.filePath(u"B100"_s);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Values and keys of a property list, in memory and through a file.
        const PlistValue value = PlistDict{{text, text}, {u"list"_s, PlistArray{text}}};
        EXPECT_EQ(PropertyList::parse(PropertyList::serialize(value)), value);
        ASSERT_TRUE(PropertyList::writeFile(path, value));
        EXPECT_EQ(PropertyList::readFile(path), value);

        // A board log file's header, record and other keys, read whole and for appending.
        BoardLogFile log;
        log.header() = BoardLogHeader::newFileHeader();
        log.header().setKaigishitsuName(text);
        log.header().setOther(text, PlistValue(text));
        log.body().append(recordWith(u"1"_s, text));
        log.body().append(recordWith(u"2"_s, u"plain"_s));
        ASSERT_TRUE(log.write(boardPath));
        const std::optional<BoardLogFile> whole = BoardLogFile::read(boardPath);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->header(), log.header());
        EXPECT_EQ(whole->body(), log.body());
        const std::optional<AppendableBoardLog> appendable = AppendableBoardLog::read(boardPath);
        ASSERT_TRUE(appendable);
        EXPECT_EQ(appendable->file().header().kaigishitsuName(), text);
        ASSERT_EQ(appendable->keptRecordList().size(), 2);
        const std::optional<MessageRecord> first = appendable->keptRecord(0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->contents(), text);
    }
}

TEST(PlistCharacters, ANulByteIsRefusedAtEveryPlaceInAWordWithItsOffset)
{
    TempDir dir;
    // Long runs of ASCII are checked eight bytes at a time: the NUL at every place of a word,
    // also after a Japanese character.
    for (const QByteArray& lead : {QByteArray(), QByteArray("\xe4\xbc\x9a")}) {
        for (int pad = 0; pad < 16; ++pad) {
            SCOPED_TRACE(testing::Message() << "lead " << lead.size() << " pad " << pad);
            QByteArray bytes =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<string>" + lead +
                QByteArray(pad, 'x');
            const qsizetype at = bytes.size();
            bytes += '\0' + QByteArray(40, 'y') + "</string>\n</plist>\n";
            const QString message = u"NUL byte at byte "_s + QString::number(at);
            QString error;
            EXPECT_FALSE(PropertyList::parse(bytes, &error));
            EXPECT_EQ(error, message);
            const QString path = dir.writeFile(u"nul.plist"_s, bytes);
            EXPECT_FALSE(PropertyList::readFile(path, &error));
            EXPECT_EQ(error, path + u": "_s + message);
        }
    }
}

TEST(Utf8Check, NotesTheFirstCharacterXmlForbidsWithoutRefusingIt)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        qsizetype forbidden;
    };
    const QByteArray ascii(20, 'a');
    const Case cases[] = {
        {"plain text with tab, line feed and carriage return", ascii + "\t\n\r" + ascii, -1},
        {"DEL and C1 controls", ascii + "\x7f\xc2\x85" + ascii, -1},
        {"U+FFFD and U+FEFF", ascii + "\xef\xbf\xbd\xef\xbb\xbf", -1},
        {"U+0001 in a word", ascii.left(3) + '\x01' + ascii, 3},
        {"U+001F at a word's end", ascii.left(7) + '\x1f' + ascii, 7},
        {"U+000B after Japanese", "\xe4\xbc\x9a\x0b" + ascii, 3},
        {"U+000C at the end", ascii + '\x0c', 20},
        {"U+FFFE", ascii + "\xef\xbf\xbe", 20},
        {"U+FFFF first of two", "ab\xef\xbf\xbf\x01", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8Check whole;
        EXPECT_TRUE(whole.advance(c.bytes, true));
        EXPECT_EQ(whole.forbiddenOffset(), c.forbidden);
        // The same in pieces of five bytes.
        Utf8Check pieces;
        for (qsizetype end = 5; end < c.bytes.size(); end += 5)
            EXPECT_TRUE(pieces.advance(c.bytes.first(end), false));
        EXPECT_TRUE(pieces.advance(c.bytes, true));
        EXPECT_EQ(pieces.forbiddenOffset(), c.forbidden);
    }
}
