/*
 * Thin wrappers that build alert contents from UI texts and run them through AlertPanel. Only the
 * save question hands back the user's answer; the other two just inform.
 */
#include "ui/compose/EditorAlerts.h"

#include "platform/SystemLog.h"
#include "store/OutgoingMessageFile.h"
#include "uitexts/UiTexts.h"

namespace tavrel::editorAlerts {

AlertAnswer askToSaveChanges(AlertPanel& alerts)
{
    return alerts.runAlert({uiText(u"EditMessageSaveAlertTitle"),
                            uiText(u"EditMessageSaveAlertMessage"),
                            {uiText(u"EditMessageSaveAlertSave"), uiText(u"EditMessageSaveAlertNoSave"),
                             uiText(u"EditMessageSaveAlertCancel")}});
}

void warnIfTooLong(AlertPanel& alerts, QStringView body)
{
    // The length rule lives in OutgoingMessageFile. This only warns, and the caller goes on
    // saving.
    if (OutgoingMessageFile::isBodyTooLong(body))
        alerts.runAlert({uiText(u"EditMessageLeargeSizeTitle"),
                         uiText(u"EditMessageLeargeSizeMessage"),
                         {uiText(u"OK")}});
}

void reportSaveFailure(AlertPanel& alerts, SystemLog& log, const QString& error)
{
    // The error is logged first and also shown to the user, after a blank line below the message.
    log.log(error);
    alerts.runAlert({uiText(u"EditMessageSaveErrorTitle"),
                     uiText(u"EditMessageSaveErrorMessage") + u"\n\n" + error,
                     {uiText(u"OK")}});
}

} // namespace tavrel::editorAlerts
