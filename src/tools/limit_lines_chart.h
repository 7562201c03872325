#pragma once

// Limit lines on the cartesian chart: each segment of a curve shown is drawn on that curve's layer
// (so on its scale, and hidden with it) as a dashed line in the curve's colour, at its upper and at
// its lower value from its start to its stop frequency. The items carry a class of their own, so a
// new drawing replaces the old one and "Clear graph" takes them away with the traces.

#include "display/chart_model.h"
#include "display/chart_readout.h"
#include "tools/limit_lines.h"

namespace corvane {

inline constexpr int kLimitLineClass = 31;

// Removes the limit lines drawn before and, when the tables are tested, draws those of the curves
// ticked for the mode. No repaint; the pen state is left as found.
void drawLimitLines(chart::ChartModel& model, const Session& session, const LimitTables& tables,
                    const chart::CurveSelection& curves, bool reflection);

}  // namespace corvane
