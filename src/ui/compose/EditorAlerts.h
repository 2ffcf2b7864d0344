#pragma once

// The alerts the editors share: the save question for unsaved changes, the size warning and
// the report of a message that could not be written.

#include "platform/AlertPanel.h"

#include <QString>
#include <QStringView>

namespace tavrel {

class SystemLog;

namespace editorAlerts {

// "Save the changes?" with Save (default), Don't Save (alternate) and Cancel (other).
AlertAnswer askToSaveChanges(AlertPanel& alerts);
// The warning for a body longer than 3999 bytes (the message is saved anyway).
void warnIfTooLong(AlertPanel& alerts, QStringView body);
// The message was not written: the reason goes to the log and to the user.
void reportSaveFailure(AlertPanel& alerts, SystemLog& log, const QString& error);

} // namespace editorAlerts

} // namespace tavrel
