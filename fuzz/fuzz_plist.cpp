// Property-list and board log file reading on arbitrary bytes. Whatever reads must write back
// to something that reads again to the same form, and holds no character XML forbids. Writing
// and reading back never merges or renames keys: a key comes back as it was written, with each
// character XML cannot hold as U+FFFD.

#include "store/BoardLogFile.h"
#include "store/BoardLogReader.h"
#include "store/PropertyList.h"
#include "store/Utf8Check.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace tavrel;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool holdsOnlyXmlCharacters(const QByteArray& written)
{
    Utf8Check utf8;
    return utf8.advance(written, true) && utf8.forbiddenOffset() < 0;
}

bool isXmlChar(char32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The text with each character XML cannot hold (a lone surrogate included) as U+FFFD.
QString asWritten(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else {
            out += isXmlChar(c.unicode()) && !c.isSurrogate() ? c : QChar(0xFFFD);
        }
    }
    return out;
}

// Every dictionary of `read` holds as many keys as the one of `written` at its place, each the
// written key as written.
void checkKeys(const PlistValue& written, const PlistValue& read)
{
    check(written.type() == read.type());
    if (written.type() == PlistValue::Type::Array) {
        const PlistArray& a = written.toArray();
        const PlistArray& b = read.toArray();
        check(a.size() == b.size());
        for (qsizetype i = 0; i < a.size(); ++i)
            checkKeys(a[i], b[i]);
    } else if (written.type() == PlistValue::Type::Dict) {
        const PlistDict& a = written.toDict();
        const PlistDict& b = read.toDict();
        check(a.size() == b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            check(b.at(i).first == asWritten(a.at(i).first));
            checkKeys(a.at(i).second, b.at(i).second);
        }
    }
}

// Keys made of the input taken as UTF-16 units (lone surrogates, controls, U+FFFE and U+FFFF
// all come up), one per line; a key that would be written as an earlier one is skipped, since
// the file cannot tell them apart.
void checkKeysFromUnits(QByteArrayView bytes)
{
    QString units(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(units.data(), bytes.data(), size_t(units.size()) * 2);
    PlistDict dict;
    QSet<QString> seen;
    for (const QString& key : units.split(u'\n')) {
        if (seen.contains(asWritten(key)))
            continue;
        seen.insert(asWritten(key));
        dict.insert(key, PlistValue(key));
    }
    QString error;
    const QByteArray written = PropertyList::serialize(dict);
    check(holdsOnlyXmlCharacters(written));
    const std::optional<PlistValue> back = PropertyList::parse(written, &error);
    check(back.has_value());
    checkKeys(dict, *back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    QString error;
    if (std::optional<PlistValue> value = PropertyList::parse(bytes, &error)) {
        const QByteArray written = PropertyList::serialize(*value);
        check(holdsOnlyXmlCharacters(written));
        std::optional<PlistValue> again = PropertyList::parse(written, &error);
        check(again.has_value());
        check(PropertyList::serialize(*again) == written);
        checkKeys(*value, *again);
    } else {
        check(!error.isEmpty());
    }

    if (std::optional<BoardLogFile> file = BoardLogFile::parse(bytes, &error)) {
        const QByteArray written = file->serialize();
        check(holdsOnlyXmlCharacters(written));
        std::optional<BoardLogFile> again = BoardLogFile::parse(written, &error);
        check(again.has_value());
        check(again->serialize() == written);
        // Written header first, the header reads alone.
        bool needMore = false;
        const qsizetype end = BoardLogReader::headerEnd(written, &needMore);
        check(end > 0 && BoardLogReader::endsComplete(written));
        std::optional<BoardLogHeader> header =
            BoardLogReader::readHeaderPrefix(QByteArrayView(written).first(end), &error);
        check(header.has_value());
        check(header->toDict().keys() == again->header().toDict().keys());
    }

    if (bytes.size() <= 4096)
        checkKeysFromUnits(bytes);

    bool needMore = false;
    const qsizetype end = BoardLogReader::headerEnd(bytes, &needMore);
    if (end >= 0) {
        check(end <= bytes.size());
        BoardLogReader::readHeaderPrefix(bytes.first(end), &error);
    }
    return 0;
}
