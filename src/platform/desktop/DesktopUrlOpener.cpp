#include "platform/desktop/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tavrel {

namespace {

// How long xdg-open has to say that nothing handles the address. It does so at once; a
// browser it runs in the foreground keeps it running, and that counts as opened.
constexpr int kAnswerMilliseconds = 1500;

} // namespace

bool DesktopUrlOpener::openUrl(const QString& url)
{
    // Tolerant: a blank or a non-ASCII letter in a link is encoded rather than refused.
    const QUrl address(url, QUrl::TolerantMode);
    if (!address.isValid())
        return false;
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(address);

    // Not a child of anything: a browser still running in it when Tavrel quits is left alone.
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(xdgOpen, {address.toString(QUrl::FullyEncoded)});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(kAnswerMilliseconds)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

} // namespace tavrel
