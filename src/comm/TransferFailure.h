#pragma once

// The words for a step of a run that did not finish: which step (with its board, file or
// page) and why, either a stop by the user or what curl's exit status means.

#include <QString>
#include <QStringView>

namespace tavrel {

class TransferFailure
{
public:
    // What curl's exit status means, with the status in brackets; -1 stands for a client
    // that could not be started or was ended by a signal.
    static QString curlReason(int exitStatus);
    // The alert's title key: "StopTsushinAlertTitle" after a stop by the user,
    // "TsushinFailedAlertTitle" otherwise.
    static QStringView titleKey(bool stopped);
    // The alert's message for `step` (a text such as "Receiving board ryori01, page 2").
    static QString message(const QString& step, int exitStatus, bool stopped);
    // True when a transfer that ended with `exitStatus` makes every further request of the
    // run useless, so that the run logs out and ends: the proxy's name unknown, this
    // computer unable to save an answer (the disk full), and, when the request went to one
    // of the service's hosts (`serviceHost`), no such host or no connection to it. Any other
    // failure is only that item's.
    static bool endsRun(int exitStatus, bool serviceHost);
};

} // namespace tavrel
