#pragma once

// The text encodings the text and HTML exports write. Shift_JIS is what the exports have
// always written; a text holding characters that Shift_JIS cannot represent (which it would
// write as "?") can be written as UTF-8 instead, with nothing lost.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrel {

enum class ExportEncoding
{
    ShiftJIS,
    UTF8,
};

struct EncodedExport
{
    QByteArray bytes;
    // Characters written as "?" because the encoding cannot hold them.
    qsizetype replacedCharacters = 0;
};

class ExportEncodings
{
public:
    // The charset names, in the order a save panel offers them (Shift_JIS first).
    static QStringList names();
    static ExportEncoding fromIndex(int index);
    // "Shift_JIS" or "UTF-8", as an HTML document declares it.
    static QString charsetName(ExportEncoding encoding);

    // What the Shift_JIS exports change before encoding: every NO-BREAK SPACE becomes a
    // space, every YEN SIGN a backslash (the byte Japanese fonts show as a yen sign).
    // UTF-8 holds both, so it keeps them.
    static QString prepared(QString text, ExportEncoding encoding);
    // The bytes of `text` (already prepared) in `encoding`.
    static EncodedExport encode(QStringView text, ExportEncoding encoding);
};

} // namespace tavrel
