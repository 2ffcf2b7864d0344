#include "VCard.h"

namespace tavrel {

namespace {

constexpr qsizetype kMaxOctets = 75;

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

QByteArray contentLine(QByteArrayView nameAndParameters, QStringView value)
{
    QByteArray line = nameAndParameters.toByteArray();
    line += ':';
    line += VCard::escapeText(value).toUtf8();
    return VCard::foldLine(line);
}

} // namespace

QString VCard::escapeText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\";
            break;
        case u',':
            out += u"\\,";
            break;
        case u';':
            out += u"\\;";
            break;
        case u'\r':
            // CRLF, CR alone and LF alone are each one line break.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u"\\n";
            break;
        case u'\n':
            out += u"\\n";
            break;
        default:
            if (c.category() == QChar::Other_Control && c != u'\t')
                break;
            if (c.isSurrogate()) {
                // Only whole pairs are characters.
                if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    out += c;
                    out += text[++i];
                }
                break;
            }
            out += c;
        }
    }
    return out;
}

QByteArray VCard::foldLine(QByteArrayView line)
{
    QByteArray out;
    out.reserve(line.size() + line.size() / 64 * 3 + 2);
    qsizetype start = 0;
    // The first line holds 75 octets; each continuation a space and 74 more.
    qsizetype room = kMaxOctets;
    while (line.size() - start > room) {
        qsizetype end = start + room;
        while (end > start && isUtf8Continuation(line[end]))
            --end;
        if (end == start) // not UTF-8 at all: cut where the room ends
            end = start + room;
        out += line.sliced(start, end - start);
        out += "\r\n ";
        start = end;
        room = kMaxOctets - 1;
    }
    out += line.sliced(start);
    out += "\r\n";
    return out;
}

QByteArray VCard::person(const AddressBookPerson& person, const QString& uid)
{
    QByteArray card = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    card += foldLine(QByteArray("UID:" + uid.toUtf8()));
    // FN is required; a person without a name is shown by the address.
    card += contentLine("FN", person.lastName.isEmpty() ? person.homeEMail : person.lastName);
    // N: family name; given names; additional names; prefixes; suffixes.
    card += foldLine(QByteArray("N:" + escapeText(person.lastName).toUtf8() + ";;;;"));
    if (!person.homeEMail.isEmpty())
        card += contentLine("EMAIL;TYPE=home", person.homeEMail);
    if (!person.note.isEmpty())
        card += contentLine("NOTE", person.note);
    card += "END:VCARD\r\n";
    return card;
}

} // namespace tavrel
