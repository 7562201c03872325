#pragma once

// The fixed ranges of the four vertical scales (the scale menus' presets), the ranges the scale buttons
// restore, and the arithmetic of automatic scaling.

#include <optional>
#include <span>

#include "display/chart_model.h"

namespace corvane::chart {

// The four vertical scales by the layer that owns them.
enum class VerticalScale { SWR = 1, RLTL = 2, ZRX = 3, Phase = 4 };

constexpr int ownerLayer(VerticalScale s) { return static_cast<int>(s); }

struct ScalePreset {
    VerticalScale scale;
    const char* menu;        // object name of the popup menu
    const char* objectName;  // object name of the menu item
    const char* caption;     // the item's text
    double low;
    double high;
};

// All thirty presets in menu order.
std::span<const ScalePreset> scalePresets();
const ScalePreset* findPreset(const char* objectName);

struct StartRange {
    VerticalScale scale;
    const char* button;
    double low;
    double high;
};
// The ranges restored by tbL1, tbL2, tbR1 and tbR2 (the scales' ranges at start-up).
std::span<const StartRange> startRanges();
StartRange startRange(VerticalScale s);

// Automatic scaling: the layer searched, its vertical search window, and the range computed from the
// trace's minimum and maximum.
enum class AutoScaleKind { SWR, ReturnLoss, R, X, Z, Phase };

struct AutoScaleSearch {
    int layer;
    double windowLow;
    double windowHigh;
};

// The layer depends on the mode for the loss and phase kinds (RL/TL, phase RL/phase TL).
AutoScaleSearch autoScaleSearch(AutoScaleKind kind, bool reflection);

// The new range widens the found extremes by 5 % of their magnitude: low = min − |0.05·min|,
// high = max + |0.05·max|. (For the signs the traces normally have this is min × 0.95 for SWR,
// R and |Z|, min × 1.05 for dB and phase, max × 1.05 and max + |5 % of max|; taking the magnitude
// keeps the found extremes inside the range whatever their sign.)
MinMax autoScaleRange(const MinMax& found);

}  // namespace corvane::chart
