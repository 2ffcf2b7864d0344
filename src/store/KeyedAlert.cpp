/*
 * Shows an alert whose title, and for showOkAlert also its message, is looked up by key through
 * uiText, with one OK button.
 */
#include "KeyedAlert.h"

#include "uitexts/UiTexts.h"

namespace tavrel {

void showOkAlertText(AlertPanel& panel, QStringView titleKey, const QString& message)
{
    panel.runAlert({uiText(titleKey), message, {uiText(u"OK")}});
}

void showOkAlert(AlertPanel& panel, QStringView titleKey, QStringView messageKey)
{
    showOkAlertText(panel, titleKey, uiText(messageKey));
}

} // namespace tavrel
