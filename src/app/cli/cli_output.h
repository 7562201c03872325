#pragma once

// What corvane-cli prints and how it names and writes its files: the one-line summary of a sweep,
// the JSON object of a sweep and the numbered file names of repeated sweeps.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "core/session.h"
#include "files/text_output.h"

namespace corvane {

// The figures of one corrected sweep of points 0 ... steps.
struct SweepSummary {
    bool reflection = true;
    bool extender = false;
    int points = 0;
    double start = 0;  // the sweep range, MHz
    double stop = 0;
    // Reflection: the smallest SWR and the frequency of its point.
    double minSwr = 0;
    double minSwrFreq = 0;
    // Transmission: the loss (-TL, dB) at its smallest and largest.
    double minLoss = 0;
    double minLossFreq = 0;
    double maxLoss = 0;
    double maxLossFreq = 0;
};

SweepSummary summarizeSweep(const MeasDataType& meas, int steps, bool reflection, bool extender, Extended start,
                            Extended stop);

// "801 points, 0.01 ... 200 MHz, minimum SWR 1.0213 at 14.21 MHz" or, for transmission,
// "801 points, 0.01 ... 200 MHz, loss 0.0712 dB at 3.5 MHz ... 61.2 dB at 180 MHz" (numbers in the
// C locale: standard output is read by scripts).
QString summaryLine(const SweepSummary& summary);

// One line of JSON (no line break): the sweep number (1-based), mode, range, summary figures, the
// files written, the calibration set's comment, and per point the frequency (MHz) and the corrected
// S11 (reflection) or S21 (transmission) as [re, im].
QByteArray sweepJson(int sweepNumber, const SweepSummary& summary, const MeasDataType& meas, int steps,
                     const QString& calibrationComment, const std::vector<std::pair<QString, QString>>& files);

// The name of output file `index` (1-based) of `count`: unchanged for a single sweep, otherwise
// "-index" before the extension of the file name ("a/sweep.s1p" -> "a/sweep-2.s1p", "a/sweep" ->
// "a/sweep-2"; a dot in a folder name is not an extension). Standard output, "-", keeps its name.
QString numberedFileName(const QString& path, int index, int count);

// Text from outside (a calibration set's comment, the instrument's firmware text) as it may be printed
// on a terminal: every control character, escape sequences included, becomes '?'.
QString printableText(const QString& text);

}  // namespace corvane
