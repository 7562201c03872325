#pragma once

// Frequency limits of the instrument, with and without the frequency extender, the clamping rule
// `SjekkGrense` that every entry path applies, and the one place that sets the sweep range together
// with its center and span.

#include <QString>

#include "core/extended.h"

namespace corvane {

class Session;

struct FreqLimits {
    Extended lowestStart;  // MHz
    Extended highestStop;  // MHz
    int defaultSteps;      // steps set when switching to this configuration
    int reflectionMode;    // instrument mode numbers of this configuration
    int transmissionMode;
};

// 0.01 ... 200 MHz by the instrument itself, 10 ... 1500 MHz through the extender.
constexpr FreqLimits kLimitsWithoutExtender{0.01L, 200.0L, 800, 1, 0};
constexpr FreqLimits kLimitsWithExtender{10.0L, 1500.0L, 800, 7, 6};

constexpr const FreqLimits& frequencyLimits(bool extender) {
    return extender ? kLimitsWithExtender : kLimitsWithoutExtender;
}

// Clamps a pending start and stop to the limits of the configuration:
//   without the extender a start below 0.01 or at/above 200 becomes 0.01, a stop above 200 becomes 200;
//   with it a start below 10 becomes 10, a stop above 1500 becomes 1500.
// Only start and stop change; a caller keeping center and span recomputes them.
void SjekkGrense(Extended& start, Extended& stop, bool extender);

// Sets SweepStart and SweepStop and derives SweepCenter = (start + stop) / 2 and SweepSpan = the full
// width stop - start. The program uses the full width everywhere it sets a range (start-up, choosing a
// calibration set, sweep entry, presets), which is what the label "Span" shows and what the grid
// spacing of the scale presets expects.
void setSweepRange(Session& session, Extended start, Extended stop);

// Shown when a sweep or a committed entry lies outside the calibration set in use.
inline const QString kOutsideCalibrationMessage = QStringLiteral(
    "Entered values for sweep are outside calibration range! You have to load or do a new calibration!!!");

}  // namespace corvane
