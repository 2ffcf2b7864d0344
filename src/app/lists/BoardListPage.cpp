#include "app/lists/BoardListPage.h"

#include "text/CharsetDetection.h"
#include "text/TextEncoding.h"

#include <QFile>

namespace tavrel {

QString BoardListPage::decode(QByteArrayView bytes)
{
    const Charset charset = detectCharsetForApplication(QString::fromLatin1(bytes));
    if (std::optional<QString> text = encoding::decode(bytes, charset))
        return *std::move(text);
    // Line by line: neither byte of a line break is ever part of a Shift_JIS character, and
    // an ISO-2022-JP line starts over in ASCII.
    QString text;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end + 1;
        if (const std::optional<QString> line = encoding::decode(bytes.sliced(from, end - from), charset))
            text += *line;
        else if (end <= bytes.size() && bytes[end - 1] == '\n')
            text += u'\n';
        from = end;
    }
    return text;
}

std::optional<QString> BoardListPage::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

} // namespace tavrel
