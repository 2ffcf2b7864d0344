#include "TransferFailure.h"

#include "uitexts/UiTexts.h"

namespace tavrel {

namespace {

struct CurlStatusText
{
    int status;
    const char16_t* key;
};

// The exit statuses curl's manual gives that a run can meet, by what the user can do about
// them: the network and the server, the secure connection, the answer, this computer.
constexpr CurlStatusText kCurlStatuses[] = {
    {1, u"CurlExitProtocol"},
    {3, u"CurlExitBadAddress"},
    {5, u"CurlExitProxyName"},
    {6, u"CurlExitHostName"},
    {7, u"CurlExitConnect"},
    {28, u"CurlExitTimeout"},
    {52, u"CurlExitEmptyReply"},
    {55, u"CurlExitSend"},
    {56, u"CurlExitReceive"},
    {35, u"CurlExitTls"},
    {51, u"CurlExitCertificate"},
    {60, u"CurlExitCertificate"},
    {58, u"CurlExitLocalCertificate"},
    {77, u"CurlExitCaFile"},
    {22, u"CurlExitHttpError"},
    {18, u"CurlExitPartial"},
    {47, u"CurlExitRedirects"},
    {23, u"CurlExitWrite"},
    {26, u"CurlExitRead"},
    {27, u"CurlExitMemory"},
};

} // namespace

QString TransferFailure::curlReason(int exitStatus)
{
    if (exitStatus < 0)
        return uiText(u"CurlExitNotRun");
    for (const CurlStatusText& entry : kCurlStatuses) {
        if (entry.status == exitStatus)
            return uiText(entry.key) + u" (curl " + QString::number(exitStatus) + u')';
    }
    return uiText(u"CurlExitOther").arg(exitStatus);
}

QStringView TransferFailure::titleKey(bool stopped)
{
    return stopped ? u"StopTsushinAlertTitle" : u"TsushinFailedAlertTitle";
}

QString TransferFailure::message(const QString& step, int exitStatus, bool stopped)
{
    if (stopped)
        return uiText(u"TsushinStoppedMessage").arg(step);
    return uiText(u"TsushinFailedMessage").arg(step, curlReason(exitStatus));
}

bool TransferFailure::endsRun(int exitStatus, bool serviceHost)
{
    switch (exitStatus) {
    case 5:  // the proxy's name could not be resolved
    case 23: // the answer could not be written
        return true;
    case 6: // no server of that name, or no network
    case 7: // no connection
        return serviceHost;
    default:
        return false;
    }
}

} // namespace tavrel
