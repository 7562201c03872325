/*
 * Finds a curve's extreme, walks from there to the edges of the band around it and turns the
 * result into text. Both band searches get the index from findExtreme, then pass it with a level
 * and a test to bandAround, which interpolates each edge it reaches. The search under the cursor
 * works in pixels instead, so that curves on different scales can be compared. Nothing is stored
 * between calls.
 */
#include "display/marker_search.h"

#include <algorithm>
#include <cmath>

#include "display/cartesian_plot.h"
#include "display/chart_painter.h"

namespace corvane::chart {

namespace {

// A negative step count gives -1, so loops from 0 to last do not run at all; kMaxSteps is the
// highest index read.
int lastPoint(int steps) { return std::clamp(steps, -1, kMaxSteps); }

double valueAt(const MeasDataType& meas, int trace, int i) {
    return static_cast<double>((meas.*(cartesianTrace(trace).values))[static_cast<size_t>(i)]);
}

// The crossing of `level` between point `outside` (beyond the level) and its inner neighbour
// `inside`, linear in the curve's value.
double crossing(const MeasDataType& meas, int trace, int outside, int inside, double level) {
    const double fo = meas.Freq[static_cast<size_t>(outside)];
    const double fi = meas.Freq[static_cast<size_t>(inside)];
    const double vo = valueAt(meas, trace, outside);
    const double vi = valueAt(meas, trace, inside);
    // A point beyond the level that is not a number, or equal values, put the crossing on that point.
    if (!std::isfinite(vo) || vo == vi) return fo;
    // With level 2, 1.5 inside at 14.0 MHz and 3 outside at 14.3 MHz, t is 0.5 / 1.5 = 1/3 and the
    // crossing lies at 14.1 MHz. The clamp keeps the result between the two points.
    const double t = std::clamp((level - vi) / (vo - vi), 0.0, 1.0);
    return fi + t * (fo - fi);
}

// The band around `extreme` where `within` holds, walking outwards to the first point on each side
// where it does not.
template <typename Within>
BandEdges bandAround(const MeasDataType& meas, int steps, int trace, int extreme, double level, Within within) {
    // The extreme must be a valid point that passes the test itself; both callers make sure of
    // that. A value that is not a number fails either test, because comparisons with it are false,
    // and so ends the walk.
    BandEdges band;
    band.extremeIndex = extreme;
    band.extremeMHz = meas.Freq[static_cast<size_t>(extreme)];
    band.extremeValue = valueAt(meas, trace, extreme);
    band.level = level;
    const int last = lastPoint(steps);
    int low = extreme;
    while (low > 0 && within(valueAt(meas, trace, low - 1))) --low;
    // Here low is the outermost point still inside and low - 1 the first one outside. At low 0
    // there is no outer neighbour to interpolate with, so the edge stays empty.
    if (low > 0) band.lowerMHz = crossing(meas, trace, low - 1, low, level);
    int high = extreme;
    while (high < last && within(valueAt(meas, trace, high + 1))) ++high;
    if (high < last) band.upperMHz = crossing(meas, trace, high + 1, high, level);
    return band;
}

QString mhz(double f, const QLocale& locale) { return formatFixed(f, 6, locale); }

QString edgesText(const BandEdges& band, const QLocale& locale) {
    // The complete case must come first: the two tests after it then mean that only that one edge
    // exists, and the bandwidth and centre read both edges.
    if (band.complete())
        return QStringLiteral("%1 ... %2 MHz, bandwidth %3 MHz, centre %4 MHz")
            .arg(mhz(*band.lowerMHz, locale), mhz(*band.upperMHz, locale), mhz(band.bandwidthMHz(), locale),
                 mhz(band.centreMHz(), locale));
    if (band.lowerMHz)
        return QStringLiteral("from %1 MHz on: the band runs beyond the stop of the sweep")
            .arg(mhz(*band.lowerMHz, locale));
    if (band.upperMHz)
        return QStringLiteral("up to %1 MHz: the band runs beyond the start of the sweep")
            .arg(mhz(*band.upperMHz, locale));
    return QStringLiteral("the whole sweep: the band runs beyond both ends");
}

}  // namespace

std::optional<int> findExtreme(const MeasDataType& meas, int steps, int trace, Extreme which) {
    std::optional<int> best;
    double bestValue = 0;
    for (int i = 0; i <= lastPoint(steps); ++i) {
        const double v = valueAt(meas, trace, i);
        if (std::isnan(v)) continue;
        // The first number found is taken whatever its size, so the initial bestValue of 0 never
        // competes. The strict comparisons keep the earlier of two equal values.
        if (!best || (which == Extreme::Minimum ? v < bestValue : v > bestValue)) {
            best = i;
            bestValue = v;
        }
    }
    return best;
}

std::optional<BandEdges> bandBelowPeak(const MeasDataType& meas, int steps, int trace, double levelDb) {
    const std::optional<int> peak = findExtreme(meas, steps, trace, Extreme::Maximum);
    if (!peak) return std::nullopt;
    // The sign of levelDb does not matter: a peak of -0.5 with 3 or -3 gives the level -3.5.
    const double level = valueAt(meas, trace, *peak) - std::abs(levelDb);
    return bandAround(meas, steps, trace, *peak, level, [level](double v) { return v >= level; });
}

std::optional<BandEdges> bandUnderCeiling(const MeasDataType& meas, int steps, int trace, double ceiling) {
    const std::optional<int> minimum = findExtreme(meas, steps, trace, Extreme::Minimum);
    // Without this test the walk could start from a point that is itself above the ceiling. The
    // negated form also rejects a ceiling that is not a number.
    if (!minimum || !(valueAt(meas, trace, *minimum) <= ceiling)) return std::nullopt;
    return bandAround(meas, steps, trace, *minimum, ceiling, [ceiling](double v) { return v <= ceiling; });
}

// The scan relies on frequencies rising with the index. With no points at all it still returns 0,
// not -1, so a caller must know by other means whether there is a sweep.
int pointForFrequency(const MeasDataType& meas, int steps, double fMHz) {
    const int last = lastPoint(steps);
    for (int i = 0; i <= last; ++i)
        if (meas.Freq[static_cast<size_t>(i)] >= fMHz) return i;
    return std::max(last, 0);
}

QString peakBandText(const BandEdges& band, double levelDb, const QLocale& locale) {
    QString text = QStringLiteral("-%1 dB: %2").arg(formatFixed(std::abs(levelDb), 1, locale), edgesText(band, locale));
    // q() reads both edges, so it may be called only for a complete band.
    if (band.complete()) text += QStringLiteral(", Q %1").arg(formatFixed(band.q(), 1, locale));
    return text;
}

QString ceilingBandText(const BandEdges& band, double ceiling, const QLocale& locale) {
    return QStringLiteral("SWR <= %1: %2").arg(formatFixed(ceiling, 2, locale), edgesText(band, locale));
}

std::optional<int> curveUnderCursor(const ChartModel& model, const QRectF& plot, const MeasDataType& meas,
                                    const CurveSelection& curves, bool reflection, QPointF cursor) {
    const double f = pixelToLayer(model, plot, 1, cursor).x();
    const std::optional<int> point = findReadoutIndex(meas, f);
    if (!point) return std::nullopt;
    std::optional<int> nearest;
    double nearestDistance = 0;
    for (int trace = 0; trace < kCartesianTraceCount; ++trace) {
        // The other mode's curves stay ticked only while s11 and s21 are kept together.
        const bool ofMode = curves.keepS11S21 || (reflection ? trace < 7 : trace >= 7);
        const int layer = cartesianTrace(trace).layer;
        if (!ofMode || !traceTicked(curves, trace) || !model.layerVisible(layer)) continue;
        const double v = valueAt(meas, trace, *point);
        if (!std::isfinite(v)) continue;
        // Only the vertical distance counts, measured through the curve's own layer. There is no
        // upper limit, so a far-off curve can be returned too; at equal distances the lower trace
        // index wins.
        const double distance = std::abs(layerToPixel(model, plot, layer, f, v).y() - cursor.y());
        if (!nearest || distance < nearestDistance) {
            nearest = trace;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace corvane::chart
