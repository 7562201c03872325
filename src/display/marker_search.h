#pragma once

// Marker searches on the curves of the last sweep: the point of a curve's minimum or maximum, and the
// band around a resonance at a chosen level, with the texts the marker windows show.
//
// The curves are those of the chart's trace table (cartesian_plot.h), by its index. A band is found
// around the curve's extreme: below a peak (the transmission loss of a filter or resonator, the level
// in dB under the peak: -3 dB points, centre and Q) or under a ceiling (the SWR <= 2 band of an
// antenna around its SWR minimum). From the extreme the search walks outwards to the first point on
// each side that lies beyond the level; the crossing frequency lies between that point and its inner
// neighbour, interpolated linearly in the curve's own unit (dB, SWR). A side whose band runs to the
// end of the sweep has no crossing, and the band is then incomplete (no bandwidth, centre or Q).
// Centre is the middle of the two crossings, Q the centre divided by the bandwidth.
//
// A value that is not a number never counts as the extreme and always lies beyond the level.

#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

#include "core/session.h"
#include "display/chart_model.h"
#include "display/chart_readout.h"

namespace corvane::chart {

enum class Extreme { Minimum, Maximum };

// The point of the smallest (largest) value of the curve among points 0 ... steps; of equal values
// the first. Nothing when no point holds a number.
std::optional<int> findExtreme(const MeasDataType& meas, int steps, int trace, Extreme which);

struct BandEdges {
    int extremeIndex = -1;  // the peak or the minimum the band lies around
    double extremeMHz = 0;
    double extremeValue = 0;
    double level = 0;                // the curve's value at the crossings
    std::optional<double> lowerMHz;  // nothing: the band runs to the start of the sweep
    std::optional<double> upperMHz;  // nothing: the band runs to the stop of the sweep
    bool complete() const { return lowerMHz && upperMHz; }
    // Only when complete().
    double bandwidthMHz() const { return *upperMHz - *lowerMHz; }
    double centreMHz() const { return (*lowerMHz + *upperMHz) / 2; }
    double q() const { return centreMHz() / bandwidthMHz(); }
};

// The band around the curve's largest value where it stays at or above (largest − levelDb): the
// −3 dB points for levelDb 3. Nothing when the curve holds no number.
std::optional<BandEdges> bandBelowPeak(const MeasDataType& meas, int steps, int trace, double levelDb);

// The band around the curve's smallest value where it stays at or below `ceiling`: the SWR <= 2
// band for ceiling 2. Nothing when the curve holds no number or its minimum lies above the ceiling.
std::optional<BandEdges> bandUnderCeiling(const MeasDataType& meas, int steps, int trace, double ceiling);

// The sweep point a marker placed at fMHz reads: the first point at or above fMHz, the last point
// for a frequency beyond it. (The cursor read-out never reaches the last two points; a search that
// lands there still reads them.)
int pointForFrequency(const MeasDataType& meas, int steps, double fMHz);

// Read-outs of a band, for the marker windows:
//   "-3.0 dB: 10.452931 ... 10.952931 MHz, bandwidth 0.500000 MHz, centre 10.702931 MHz, Q 21.4"
//   "SWR <= 2.00: 13.905000 ... 14.497000 MHz, bandwidth 0.592000 MHz, centre 14.201000 MHz"
// and, for an incomplete band, which side runs beyond the sweep.
QString peakBandText(const BandEdges& band, double levelDb, const QLocale& locale = QLocale());
QString ceilingBandText(const BandEdges& band, double ceiling, const QLocale& locale = QLocale());

// Of the curves shown (ticked for the mode, their layer visible), the one whose value at the read-out
// point of the cursor's frequency lies nearest to the cursor, in pixels of the chart's plot area.
// Nothing when no curve is shown or the cursor's frequency reads no point.
std::optional<int> curveUnderCursor(const ChartModel& model, const QRectF& plot, const MeasDataType& meas,
                                    const CurveSelection& curves, bool reflection, QPointF cursor);

}  // namespace corvane::chart
