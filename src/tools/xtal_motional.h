#pragma once

// Motional parameters of a quartz crystal from reflection sweeps: the searches over a sweep and the
// formulas, as pure functions.
//
// The crystal is measured twice. The first sweep, around the series resonance, gives
//   - the two "3 dB" points where the reflection phase passes -45 and +45 degrees going up in
//     frequency (the crystal's reactance is then about -Rt and +Rt, Rt = Rm + 100 ohms: the crystal
//     between a 50-ohm source and a 50-ohm load),
//   - the series resonance, where the phase jumps across +-180 degrees, and its resistance Rs = Rm.
// From the centre f0 and the distance BW of the 3 dB points:
//   Cm = BW / (2 pi f0^2 Rt),  Lm = Rt / (2 pi BW),  Q = 2 pi f0 Lm / Rm,  fs = 1 / (2 pi sqrt(Lm Cm)).
// The second sweep, from fs to fs * 1.004, gives the parallel resonance fa where the reactance turns
// from positive to negative, and the shunt capacitance C0 = Cm / ((fa / fs)^2 - 1).
//
// Each search takes the sweep point just before the crossing, so a located frequency lies up to one
// step below the crossing. Units: frequencies of a sweep in MHz, fs and fa in Hz, Rm in ohms, Cm in
// fF, Lm in mH, C0 in pF.

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "core/extended.h"

namespace corvane {

struct MeasDataType;

// The arrays of a reflection sweep the searches read; points 0 ... steps.
struct XtalSweep {
    std::span<const double> freqMHz;
    std::span<const Extended> phaseRL;  // degrees
    std::span<const Extended> r;        // ohms
    std::span<const Extended> x;        // ohms
    int steps = 0;
};

// The sweep held in `meas` with `steps` steps (clamped to the arrays).
XtalSweep xtalSweepOf(const MeasDataType& meas, int steps);

// A sweep point found by a search and the value read there (a phase or a reactance).
struct XtalSweepPoint {
    int index = 0;
    double freqMHz = 0;
    Extended value = 0;
};

// What the series-resonance sweep shows (the "Debugging info" of the crystal window).
struct XtalSeriesSearch {
    std::optional<XtalSweepPoint> lower;  // phase passes -45 degrees; value = the phase there
    std::optional<XtalSweepPoint> upper;  // phase passes +45 degrees
    // The phase jumps across +-180 degrees; value = the reactance X1 there, rs = the resistance.
    std::optional<XtalSweepPoint> series;
    Extended rs = 0;
    // Informative: from 5 points above the series resonance, the reactance (rounded to whole ohms)
    // turns from positive to negative; value = the reactance X2 there.
    std::optional<XtalSweepPoint> reactanceZero;
    // Upper minus lower 3 dB frequency, shown in kHz below 0.1 MHz and in MHz from there, and made
    // positive; the difference of the two phases, made positive.
    double difference = 0;
    QString differenceUnit = QStringLiteral("MHz");
    double differenceMHz = 0;
    Extended phaseDifference = 0;
    // The lines of the window's message box, in order ("Phase low: ...", "Phase high: ...", "Rs: ...",
    // "X: ...").
    QStringList memo;

    bool bothThreeDbPoints() const { return lower && upper; }
};

// The searches over the first sweep. A phase "passes" a level when the point is at or above it
// (equal within 0.0001 degree counts) and the next point is below it.
XtalSeriesSearch searchSeriesSweep(const XtalSweep& sweep);

struct XtalMotional {
    Extended rm = 0;    // ohms
    Extended cmFF = 0;  // fF
    Extended lmMH = 0;  // mH
    Extended q = 0;
    Extended fsHz = 0;
    Extended f0Hz = 0;  // centre of the 3 dB points
    Extended bwHz = 0;  // their distance, made positive
};

// Rm, Cm, Lm, Q and fs from the 3 dB points (MHz) and the series resistance (ohms). The bandwidth
// is taken in hertz whatever unit the difference is shown in.
XtalMotional motionalFromThreeDbPoints(double lowerMHz, double upperMHz, Extended rm);

// The range of the second sweep: fs ... fs * 1.004, in MHz.
struct XtalSweepRange {
    Extended startMHz = 0;
    Extended stopMHz = 0;
};
XtalSweepRange parallelSearchRange(Extended fsHz);

// The first point (0 ... steps - 1) whose reactance is positive while the next one is negative; its
// frequency is fa. Nothing when the reactance does not pass 0 downwards.
std::optional<XtalSweepPoint> searchParallelResonance(const XtalSweep& sweep);

// C0 = Cm / (4 pi^2 fa^2 Lm Cm - 1) in SI units, returned in pF.
Extended shuntCapacitancePF(Extended faHz, Extended cmFF, Extended lmMH);

// ---- Messages ------------------------------------------------------------------------------------

inline const QString kXtal3dBNotFound =
    QStringLiteral("3dB point not found! Try to change sweep range or increase numer of steps to sweep!");
inline const QString kXtalXNotFound = QStringLiteral("X passing 0 not found!");
// Both 3 dB points found but no motional parameters: without them the second sweep has no range.
inline const QString kXtalSeriesNotFound = QStringLiteral(
    "Series resonance not found (the phase does not jump across 180 degrees)! Try to change sweep range or "
    "increase numer of steps to sweep!");
inline const QString kXtalNeedsReflection =
    QStringLiteral("The crystal is measured in reflection mode: select reflection and start again with Step 1.");

}  // namespace corvane
