#include "LoginAnswer.h"

#include <QFile>
#include <QRegularExpression>

namespace tavrel {

bool LoginAnswer::isRefusal(QByteArrayView page)
{
    // The markup that matters is ASCII in every charset the service uses, so the bytes are
    // read as Latin-1: a password field of the login form, its name quoted or not.
    static const QRegularExpression passwordField(
        QStringLiteral("<input\\b[^>]*\\bname\\s*=\\s*[\"']?attest_pass\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return passwordField.match(QString::fromLatin1(page)).hasMatch();
}

bool LoginAnswer::isRefusalFile(const QString& pagePath)
{
    QFile file(pagePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The answer page is small; a huge one is cut short rather than read whole.
    return isRefusal(file.read(1024 * 1024));
}

} // namespace tavrel
