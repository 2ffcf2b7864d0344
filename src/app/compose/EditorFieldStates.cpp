/*
 * Turns a post address into editor field states; both factories pass through one shared helper
 * holding the https and old-style rules, and they differ only in what they set before or after it.
 */
#include "EditorFieldStates.h"

namespace tavrel {

namespace {

EditorFieldStates withBoardKind(EditorFieldStates states, QStringView postURL)
{
    // Set before the old-style branch, so that branch wins over the scheme.
    states.delkwEnabled = !beginsWithHttps(postURL);
    if (isOldStyleBoardAddress(postURL)) {
        states.clearLink = true;
        states.linkEnabled = false;
        states.delkwEnabled = false;
        states.sppasswdEnabled = false;
        states.useTag = true;
        states.useTagEnabled = false;
    }
    return states;
}

} // namespace

bool beginsWithHttps(QStringView url)
{
    return url.startsWith(u"https:", Qt::CaseInsensitive);
}

bool isOldStyleBoardAddress(QStringView url)
{
    return url.contains(u"cf_wrent", Qt::CaseInsensitive);
}

EditorFieldStates EditorFieldStates::forNewMessage(QStringView postURL)
{
    EditorFieldStates states = withBoardKind({}, postURL);
    // Runs after the helper, so it also turns the field back on for an https or old-style address.
    if (postURL.contains(u"/mes/", Qt::CaseInsensitive))
        states.delkwEnabled = true;
    return states;
}

EditorFieldStates EditorFieldStates::forOpenedFile(QStringView postURL, bool useTag)
{
    EditorFieldStates states;
    states.useTag = useTag;
    return withBoardKind(states, postURL);
}

} // namespace tavrel
