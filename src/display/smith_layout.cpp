#include "display/smith_layout.h"

#include <algorithm>

namespace corvane {

SmithLayout ScaleSmith(const SmithLayoutInput& in) {
    const int leftNeed = in.zoomToolsWidth + in.zoomBarWidth + 2;
    const int rightNeed = in.markerListWidth - kSmithMarkerOverlap;
    const int w = in.panel.width();
    const int h = in.panel.height();
    const int side =
        std::max(kSmithMinimumChart, std::min(h - in.cursorBarHeight, w - 2 * std::max(leftNeed, rightNeed)));
    int left = (w - side) / 2;
    // Too narrow to centre with room on both sides: keep the marker list on screen first, the
    // zoom controls second.
    if (left + side + rightNeed > w) left = w - side - rightNeed;
    left = std::max(left, leftNeed);

    SmithLayout out;
    out.chart = QRect(left, 0, side, side);
    out.cursorBar = QRect(left, side, side + rightNeed, in.cursorBarHeight);
    out.zoomBar = QRect(left - in.zoomBarWidth, 0, in.zoomBarWidth, side);
    out.zoomTools = QRect(left - in.zoomBarWidth - in.zoomToolsWidth - 2, 0, in.zoomToolsWidth, in.zoomToolsHeight);
    out.markerList = QRect(left + side - kSmithMarkerOverlap, 4, in.markerListWidth, std::max(1, side - 8));
    return out;
}

}  // namespace corvane
