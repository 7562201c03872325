#pragma once

// Cable length and velocity factor from a reflection sweep of a cable whose far end is open (or
// shorted). The reflection phase of such a cable falls linearly with frequency and turns through a
// full circle each time the frequency rises by c · VF / (2 L); the tool finds two successive sign
// changes of the phase in the same direction, takes their frequency distance df, and gives
//   length          = VF · (299.7925 / df / 2)     (m, from a known velocity factor)
//   velocity factor = L · 2 · df / 299.7925        (from a known length L in m)
// with the speed of light taken as 299.7925 m·MHz. After each calculation the sweep is narrowed to
// the stretch from 10 points before the first crossing to 10 points after the second, through the
// sweep-entry rules (limits, calibration-range warning, chart axis), so repeated sweeps refine the
// result with the same number of points on a shorter span.
//
// The crossing search. A falling phase changes sign in two ways: from + to - where it falls through
// 0° (a "downward" crossing), and from - to + where it wraps from -180° to +180° (an "upward" one).
// Both come once per turn. The downward pass looks for two downward crossings: the first, then
// (after a point pair that is wholly negative, so that noise around the crossing does not count
// twice) the next. When it does not find both, the upward pass does the same with the wraps (past
// a wholly positive pair). A sign change that moves the phase by 180° or more is not a crossing of
// its pass but noise across the other boundary: a point at -179.9° between two at +179.8° is the
// phase wrapping back and forth, not falling through zero, and counting it would halve the length.
// All index walks stay within points 1 ... steps - 1, so that point i + 1 belongs to the sweep.

#include <QString>
#include <optional>

#include "core/session.h"
#include "setup/sweep_entry.h"

namespace corvane {

class Messages;

constexpr double kCableToolLightSpeed = 299.7925;  // m·MHz (metres per microsecond)
constexpr int kCrossingMarginPoints = 10;

inline const QString kCableLengthErrorMessage = QStringLiteral(
    "Cable length calculations error. The cable length could be too short, or the frequency range used is too "
    "narrow!");

struct PhaseCrossings {
    int first = 0;            // point index of the first crossing
    int second = 0;           // and of the second
    double f1 = 0;            // MHz, Freq[first]
    double f2 = 0;            // MHz, Freq[second]
    double displayStart = 0;  // Freq of 10 points before the first crossing (the sweep's first point at most)
    double displayStop = 0;   // Freq of 10 points after the second (the sweep's last point at most)
    bool upward = false;      // found by the upward pass
};

// Searches points 0 ... steps of a sweep's return-loss phase (degrees) and frequencies (MHz).
std::optional<PhaseCrossings> findPhaseCrossings(const PointArray<Extended>& phaseRL, const PointArray<double>& freq,
                                                 int steps);

// The two results of the crossings' distance f2 - f1 (both 0 when the distance is not positive).
double cableLengthOf(double velocityFactor, const PhaseCrossings& crossings);
double velocityFactorOf(double cableLengthM, const PhaseCrossings& crossings);

// What the end of a sweep computes while MeasCableLength and/or MeasVelocity are set.
struct CableCalculationRequest {
    bool length = false;           // MeasCableLength: CalcLength with nioVelocity
    bool velocity = false;         // MeasVelocity: CalcVelocity with nioCableLength
    double velocityFactor = 0.66;  // nioVelocity
    double cableLengthM = 1.0;     // nioCableLength
};

struct CableCalculationOutcome {
    std::optional<PhaseCrossings> crossings;  // empty: the error message was shown, nothing changed
    std::optional<double> length;             // m, when asked for and found
    std::optional<double> velocityFactor;     // when asked for and found
    bool narrowed = false;                    // the sweep range was set to the crossings' stretch
};

// CalcLength and CalcVelocity on the sweep in MeasData (one search serves both): on success the
// results and the narrowed range (committed as the sweep entry's "&Use" does, to `target`); with
// fewer than two crossings the error message, once, and nothing else changes.
CableCalculationOutcome runCableCalculations(Session& session, Messages& messages,
                                             const CableCalculationRequest& request, const SweepEntryTarget& target);

}  // namespace corvane
