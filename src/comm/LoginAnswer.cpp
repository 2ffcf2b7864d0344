#include "LoginAnswer.h"

#include <QFile>
#include <QRegularExpression>

namespace tavrel {

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool LoginAnswer::asksForPassword(const QByteArray& page)
{
    // The field's name is ASCII in every encoding the service uses, so the bytes are read
    // one to one as characters.
    static const QRegularExpression field(
        QStringLiteral(R"re(<input\b[^>]*\bname\s*=\s*["']?attest_pass\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    return field.match(QString::fromLatin1(page)).hasMatch();
}

bool LoginAnswer::setsCookie(const QByteArray& headers, const QString& name)
{
    if (name.isEmpty())
        return false;
    static constexpr QByteArrayView header = "set-cookie:";
    const QByteArray wanted = name.toLatin1() + '=';
    for (const QByteArray& line : headers.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.toLower().startsWith(header))
            continue;
        const QByteArray cookie = trimmed.mid(header.size()).trimmed();
        if (!cookie.startsWith(wanted))
            continue;
        const QByteArray value = cookie.mid(wanted.size()).split(';').constFirst().trimmed();
        if (!value.isEmpty() && value != "\"\"")
            return true;
    }
    return false;
}

LoginAnswer::Result LoginAnswer::judge(const QByteArray& page, const QByteArray& headers,
                                       const QString& sessionCookie)
{
    if (asksForPassword(page))
        return Result::Refused;
    return setsCookie(headers, sessionCookie) ? Result::LoggedIn : Result::NoSession;
}

LoginAnswer::Result LoginAnswer::read(const QString& pagePath, const QString& headersPath,
                                      const QString& sessionCookie)
{
    return judge(readAll(pagePath), readAll(headersPath), sessionCookie);
}

} // namespace tavrel
