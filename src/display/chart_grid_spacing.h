#pragma once

// Spacing of the dotted grid: the vertical spacing along each of the four vertical scales, chosen
// from the span of the scale's range, and the spacing along the frequency axis chosen from the sweep
// span when the grid is switched off.

#include <QString>
#include <optional>

#include "core/extended.h"

namespace corvane::chart {

// Each returns the spacing in scale units per division and sets text to the spacing followed by
// "/div". Every span range includes its upper end.
int FindGridDYSWR(Extended low, Extended high, QString& text);
int FindGridDyRLTL(Extended low, Extended high, QString& text);
int FindGridDyZRX(Extended low, Extended high, QString& text);
int FindGridDyPhase(Extended low, Extended high, QString& text);

// The message shown when a grid is set along a vertical scale.
QString gridMessage(int spacing);

// GridDx (MHz) for a sweep span (MHz); nothing for a span of 0.001 MHz or less (GridDx keeps its value).
std::optional<double> gridDxForSpan(Extended span);

}  // namespace corvane::chart
