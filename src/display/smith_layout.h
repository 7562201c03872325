#pragma once

// Layout of the Smith panel: the chart square and centred, the zoom tool bar and zoom track bar
// on its left, the cursor track bar under it, the marker list on its right overlapping the chart's
// right edge by 5 pixels. Pure arithmetic on rectangles.

#include <QRect>
#include <QSize>

namespace corvane {

struct SmithLayoutInput {
    QSize panel;               // the Smith panel's client size
    int cursorBarHeight = 24;  // height of the cursor track bar tbSc
    int zoomBarWidth = 22;     // the zoom track bar tbSmithZoom
    int zoomToolsWidth = 28;   // the tool bar with tbMagOff and tbPan
    int zoomToolsHeight = 56;
    int markerListWidth = 190;  // rcMarkersSC
};

struct SmithLayout {
    QRect chart;       // sc, square
    QRect cursorBar;   // tbSc: under the chart, as wide as chart and marker list together
    QRect zoomBar;     // tbSmithZoom: left of the chart, as high as the chart
    QRect zoomTools;   // tbZoom: left of the zoom bar, level with the chart's top
    QRect markerList;  // rcMarkersSC: right of the chart, 4 pixels inside its top and bottom
};

inline constexpr int kSmithMinimumChart = 40;
inline constexpr int kSmithMarkerOverlap = 5;

SmithLayout ScaleSmith(const SmithLayoutInput& input);

}  // namespace corvane
