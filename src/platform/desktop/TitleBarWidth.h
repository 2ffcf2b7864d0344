#pragma once

// The width a dialog needs for a window manager's title bar to show its title whole: the
// title in the bold window font, plus room for the bar's icon and buttons. Dialogs are
// otherwise as narrow as their contents, and the bar cuts a longer title ("Commu…stopped").

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace tavrel {

inline int titleBarWidth(const QWidget& dialog)
{
    QFont font = dialog.font();
    font.setBold(true);
    // The icon, three buttons and the bar's margins.
    constexpr int decorations = 150;
    return QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + decorations;
}

} // namespace tavrel
