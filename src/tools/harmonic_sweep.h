#pragma once

// A sweep on a harmonic grid (every point a whole multiple of the step, the first point one step)
// for a chosen range and resolution of the time domain, and setting it as the sweep.
//
// With the velocity v = c · VF, the time domain of a step Δ covers one period T = 1/Δ of which
// 7/8 lies beyond the port (time_domain.h): the one-way range is D = 7 v / (16 Δ), so the step is
// Δ = 7 v / (16 D), rounded down to whole kHz (the sweep entry's three decimals keep it exact; the
// range grows a little). The resolution is the half-amplitude width of one reflection's low-pass
// impulse, one way along the line; it falls as the last point f_N = N Δ rises, by a factor that
// depends on the window, so N is the first count whose width is at most the resolution asked for.
//
// The instrument's limits come first: the first point is never below the lowest start (0.01 MHz,
// 10 MHz through the extender), the stop (N + 1) Δ never above the highest stop (200 MHz, 1500 MHz)
// and the steps N − 1 never above 8000. Where a limit keeps the plan from what was asked, the
// plan says which and what it reaches instead.

#include <QString>
#include <QStringList>

#include "core/extended.h"
#include "core/result.h"
#include "setup/sweep_entry.h"
#include "tools/time_domain.h"

namespace corvane {

class Messages;
class Session;

struct HarmonicSweepRequest {
    double maxDistanceM = 50;
    double resolutionM = 0.5;
    double velocityFactor = 0.66;
    WindowChoice window;
    bool extender = false;
};

struct HarmonicSweepPlan {
    Extended start = 0;  // MHz, one step
    Extended stop = 0;   // MHz, (points + 1) steps
    int steps = 0;       // points - 1
    double stepMHz = 0;
    double maxDistanceM = 0;  // what the plan reaches
    double resolutionM = 0;
    QStringList limits;  // the instrument's limits that changed the plan, one sentence each
};

// The plan for a request; fails with the user's message when the request cannot be planned at all
// (values out of range, or a step so large that three points do not fit below the highest stop).
Result<HarmonicSweepPlan> planHarmonicSweep(const HarmonicSweepRequest& request);

// Enters the plan's start, stop and steps as the sweep entry window takes them and commits them
// with its "&Use" (limits, the few-steps and calibration-range warnings, the chart axis and the
// sliders of `target`). False when the commit refused the range.
bool applyHarmonicSweep(Session& session, Messages& messages, const HarmonicSweepPlan& plan,
                        const SweepEntryTarget& target);

}  // namespace corvane
