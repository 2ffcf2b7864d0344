#include "ConsoleLogCutPanel.h"

#include "uitexts/UiTexts.h"

namespace tavrel {

ConsoleLogCutPanel::ConsoleLogCutPanel(std::function<void(const QString&)> printLine)
    : m_printLine(std::move(printLine))
{}

void ConsoleLogCutPanel::showLogCutPanel()
{
    m_printLine(uiText(u"LogCutSheetMessage"));
}

void ConsoleLogCutPanel::setCuttingFileText(const QString& text)
{
    // The sorting line names its board on a second line: one line here.
    QString line = text;
    line.replace(u'\n', u' ');
    m_printLine(u"  " + line);
}

} // namespace tavrel
