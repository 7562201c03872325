#pragma once

// corvane-cli's chart image: the cartesian chart of the desktop program, set up and drawn the same way
// on a chart model of its own, shows the sweep held in the session with the traces of the settings'
// "Curves" keys, and the picture is written as a PNG file. Painting needs QtGui only (a
// QGuiApplication; on a machine without a display use the offscreen platform), no widget.

#include <QString>

#include "app/cli/cli_runtime.h"

namespace corvane {

// The traces of the mode to draw: the stored "Curves" ticks of that mode, or the mode's default
// traces (return loss and its phase, transmission loss and its phase) when none is ticked.
std::array<bool, kCurveCount> chartCurvesForMode(const std::array<bool, kCurveCount>& stored, bool reflection);

// Draws and saves; an empty text on success, else what went wrong.
QString renderSweepChartPng(Session& session, const CliChartRequest& request);

}  // namespace corvane
