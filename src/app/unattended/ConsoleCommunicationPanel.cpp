/*
 * Turns the run's status texts into progress lines, skipping an immediate repeat, and keeps the
 * settings names so a run can pick one by name.
 */
#include "ConsoleCommunicationPanel.h"

#include "uitexts/UiTexts.h"

namespace tavrel {

ConsoleCommunicationPanel::ConsoleCommunicationPanel(std::function<void(const QString&)> printLine)
    : m_printLine(std::move(printLine))
    // The text of a panel just made ready is no progress.
    , m_lastStatus(uiText(u"Status"))
{}

void ConsoleCommunicationPanel::setStatusText(const QString& text)
{
    if (text == m_lastStatus)
        return;
    m_lastStatus = text;
    m_printLine(text);
}

void ConsoleCommunicationPanel::setSettingsNames(const QStringList& names)
{
    m_names = names;
    // names.value(0) gives an empty QString for an empty list, so no name is selected then.
    m_selected = names.value(0);
}

bool ConsoleCommunicationPanel::selectSettingsName(const QString& name)
{
    if (!m_names.contains(name))
        return false;
    m_selected = name;
    return true;
}

} // namespace tavrel
