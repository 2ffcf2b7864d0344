/*
 * Maps save-panel indexes to encodings and turns export text into bytes. Any index other than 1
 * falls back to Shift_JIS.
 */
#include "ExportEncoding.h"

#include "text/TextEncoding.h"

namespace tavrel {

QStringList ExportEncodings::names()
{
    return {charsetName(ExportEncoding::ShiftJIS), charsetName(ExportEncoding::UTF8)};
}

ExportEncoding ExportEncodings::fromIndex(int index)
{
    // Index 1 is UTF-8's place in names(). Any other value, negative ones included, gives
    // Shift_JIS.
    return index == 1 ? ExportEncoding::UTF8 : ExportEncoding::ShiftJIS;
}

QString ExportEncodings::charsetName(ExportEncoding encoding)
{
    return encoding == ExportEncoding::UTF8 ? QStringLiteral("UTF-8") : QStringLiteral("Shift_JIS");
}

QString ExportEncodings::prepared(QString text, ExportEncoding encoding)
{
    if (encoding == ExportEncoding::ShiftJIS) {
        text.replace(QChar(0x00A0), u' ');
        text.replace(QChar(0x00A5), u'\\');
    }
    return text;
}

EncodedExport ExportEncodings::encode(QStringView text, ExportEncoding encoding)
{
    EncodedExport result;
    // The CP932 encoder reports through the pointer how many characters it replaced. UTF-8 leaves
    // the count at zero.
    if (encoding == ExportEncoding::UTF8)
        result.bytes = text.toUtf8();
    else
        result.bytes = encoding::encodeCp932Lossy(text, &result.replacedCharacters);
    return result;
}

} // namespace tavrel
