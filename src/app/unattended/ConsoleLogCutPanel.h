#pragma once

// The log cutting sheet of a patrol without windows: its title when the cutting starts and
// every file it names (the page being cut, the board being sorted) become progress lines.

#include "app/logcut/LogCutPanel.h"

#include <functional>

namespace tavrel {

class ConsoleLogCutPanel : public LogCutPanel
{
public:
    explicit ConsoleLogCutPanel(std::function<void(const QString& line)> printLine);

    void showLogCutPanel() override;
    void closeLogCutPanel() override {}
    void setCuttingFileText(const QString& text) override;
    void setProgress(double) override {}

private:
    std::function<void(const QString&)> m_printLine;
};

} // namespace tavrel
