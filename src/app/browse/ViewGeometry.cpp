/*
 * Pure arithmetic for the view rules declared with it; nothing here touches a window.
 */
#include "ViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

int ViewGeometry::centredRevealRow(int row, double visibleHeight, double rowHeight, int rowCount)
{
    if (rowCount <= 0)
        return row;
    double k = row;
    if (rowHeight > 0 && std::isfinite(visibleHeight))
        k = std::trunc(row + (visibleHeight / rowHeight - 2) * 0.5);
    if (!std::isfinite(k) || k >= rowCount)
        return rowCount - 1;
    return std::max(0, int(k));
}

std::optional<double> ViewGeometry::completePageHeight(double textHeight, double visibleHeight, double zoom)
{
    const double page = visibleHeight - 20;
    // Written as !(page > 0) so that NaN is rejected as well.
    if (!(page > 0) || !std::isfinite(textHeight))
        return std::nullopt;
    const float quotient = float(textHeight - 20) / float(page);
    const double pages = std::ceil(double(quotient));
    return (page * pages + 20) * zoom - 10;
}

double ViewGeometry::storedMessageListHeight(int paneHeight)
{
    return double(paneHeight) - messageListPaneMargin;
}

int ViewGeometry::messageListPaneHeight(double storedHeight)
{
    // A NaN or infinite stored value gives the bare margin; any other value is clamped to 0–100000
    // and rounded.
    if (!std::isfinite(storedHeight))
        return messageListPaneMargin;
    return int(std::lround(std::clamp(storedHeight, 0.0, 100000.0))) + messageListPaneMargin;
}

} // namespace tavrel
